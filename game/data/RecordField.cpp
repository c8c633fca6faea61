/*
 * Converts save records between delimited text and typed fields. On reading, load fetches the
 * stored text and hands it to the caller's reader, which can cut it with groups and take fields
 * through Group; a field that fails its check throws Error, and load answers by keeping the text
 * and reading the default instead. On writing, appendGroup or a Writer adds separators and field
 * texts to one growing string. Group holds views, so the text it was cut from must outlive it.
 */
#include "game/data/RecordField.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <type_traits>

#include "engine/Log.h"
#include "engine/compat/FloatChars.h"
#include "engine/io/Prefs.h"

namespace {

// Text of nothing but white space comes back as an empty view, which then fails as an int.
std::string_view trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\n\v\f\r";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// from_chars takes a minus but not a plus.
std::string_view withoutPlus(std::string_view s) {
    // The plus stays on "+-5", so the parser refuses it; dropping it would let that text read as
    // -5. A lone "+" is left as it is too.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

template <class T>
std::from_chars_result parse(std::string_view s, T& out) {
    s = withoutPlus(trimmed(s));
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = eng::compat::parseFloat(s.data(), s.data() + s.size(), out);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12abc" parses as 12 but stops early, so it becomes invalid.
    // A range error keeps its own code, because parseOrThrow turns it into a different exception.
    if (r.ec == std::errc{} && r.ptr != s.data() + s.size()) r.ec = std::errc::invalid_argument;
    return r;
}

template <class T>
T parseOrThrow(std::string_view s, const char* what) {
    T out{};
    auto r = parse(s, out);
    if (r.ec == std::errc::result_out_of_range) throw std::out_of_range(std::string(what) + " out of range: " + std::string(s));
    if (r.ec != std::errc{}) throw std::invalid_argument(std::string("not ") + what + ": " + std::string(s));
    return out;
}

// Folds ASCII capitals in the first text only, so the second must already be lower case.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// Keeps the text of a record that does not load under KEY.unreadable, so that
// it can be recovered, and logs one error line. A later damaged text goes
// beside the earlier ones (KEY.unreadable.2, .3, ...), never over them; the
// same text is kept once. Past kKeptTexts the last place takes the newest.
void keepUnreadable(eng::Prefs& prefs, std::string_view key, const std::string& text, const std::string& why) {
    constexpr int kKeptTexts = 8;
    auto place = [&key](int i) { return std::string(key) + ".unreadable" + (i > 1 ? "." + std::to_string(i) : ""); };
    // Starts at the last place, which stands when the loop finds neither a free place nor the same
    // text.
    std::string keep = place(kKeptTexts);
    std::string replaced;
    for (int i = 1; i <= kKeptTexts; ++i) {
        const std::string at = place(i);
        if (!prefs.hasKey(at) || prefs.getString(at) == text) {
            keep = at;
            break;
        }
        // Read before setString below overwrites it, so that the log line still carries the text
        // being dropped.
        if (i == kKeptTexts) replaced = prefs.getString(at);
    }
    std::string line = std::string(key) + " record unreadable: " + why + "; kept under \"" + keep +
                       "\", starting from the default record";
    if (!replaced.empty()) line += "; replaced the older kept text \"" + replaced + "\"";
    prefs.setString(keep, text);
    eng::Log::error(line);
}

}  // namespace

// An absent group has no fields, while a present but empty one has a single empty field, since
// split returns at least one piece.
RecordField::Group::Group(std::optional<std::string_view> text, Names names, std::string where)
    : present_(text.has_value()), names_(names), where_(std::move(where)) {
    if (text) fields_ = split(*text, ',');
}

int RecordField::Group::integer(size_t i) const { return toInt(checked(i, Kind::Int)); }

int RecordField::Group::integer(size_t i, int lo, int hi) const {
    const int v = integer(i);
    // Both ends are allowed: with bounds 1 and 10, the values 1 and 10 pass, while 0 and 11 throw.
    if (v < lo || v > hi) throw outOfRange(i, "[" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
    return v;
}

void RecordField::Group::checkReal(size_t i, float lo, float hi) const {
    const float v = toFloat(checked(i, Kind::Float));
    // The negated test also refuses nan.
    if (!(v >= lo && v <= hi)) throw outOfRange(i, "[" + fromFloat(lo) + ", " + fromFloat(hi) + "]");
}

BigInt RecordField::Group::big(size_t i) const { return BigInt(checked(i, Kind::Big)); }

BigInt RecordField::Group::amount(size_t i) const {
    BigInt v = big(i);
    if (v < BigInt::zero) throw Error{name(i) + " \"" + std::string(fields_[i]) + "\" is below 0"};
    return v;
}

bool RecordField::Group::boolean(size_t i) const {
    std::string_view s = trimmed(field(i));
    if (equalsNoCase(s, "true")) return true;
    if (equalsNoCase(s, "false")) return false;
    throw unreadable(i);
}

// Fields past the listed kinds are left untested, and a group shorter than the list throws for the
// first missing field.
void RecordField::Group::check(std::initializer_list<Kind> kinds) const {
    size_t i = 0;
    for (Kind k : kinds) checked(i++, k);
}

// A list's one name names every field of it.
std::string RecordField::Group::name(size_t i) const {
    // An index past the names takes the last one: with two names, field 5 is reported under the
    // second. The number that follows still tells the fields apart.
    std::string n = names_.empty() ? "?" : names_[std::min(i, names_.size() - 1)];
    return n + " (" + where_ + "field " + std::to_string(i) + ")";
}

// The checked reads come through here first, which is why unreadable and outOfRange can index
// fields_ without a bounds test of their own.
std::string_view RecordField::Group::field(size_t i) const {
    if (i >= fields_.size()) throw Error{name(i) + " is missing"};
    return fields_[i];
}

RecordField::Error RecordField::Group::unreadable(size_t i) const {
    return Error{name(i) + " \"" + std::string(fields_[i]) + "\" does not parse"};
}

RecordField::Error RecordField::Group::outOfRange(size_t i, const std::string& range) const {
    return Error{name(i) + " \"" + std::string(fields_[i]) + "\" is outside " + range};
}

// Converts the field only to test it, drops the value and returns the text for the caller to
// convert again. Conversion exceptions become Error here, because load catches no other type.
std::string_view RecordField::Group::checked(size_t i, Kind kind) const {
    std::string_view s = field(i);
    try {
        switch (kind) {
            case Kind::Int: toInt(s); break;
            case Kind::Big: BigInt{s}; break;
            case Kind::Float: toFloat(s); break;
        }
    } catch (const std::exception&) {
        throw unreadable(i);
    }
    return s;
}

// The reader may run twice, so whatever it changed before throwing Error must be covered by the
// second run on the default. An Error from the default itself goes on to the caller. The stored
// text lives only until this call returns, so a reader must not hold on to views of it.
void RecordField::load(eng::Prefs& prefs, std::string_view key, std::string_view fallback, const Reader& read) {
    const std::string stored = prefs.getString(key);
    if (stored.empty()) {
        if (auto other = prefs.otherThanText(key))
            keepUnreadable(prefs, key, other->text, "stored as " + other->kind + ", not as a text");
        return read(fallback, true);
    }
    try {
        read(stored, false);
    } catch (const Error& e) {
        keepUnreadable(prefs, key, stored, e.why);
        read(fallback, true);
    }
}

// The layout sets the number of groups: "1,2|3" read with three entries gives a third group that
// is not present, and parts beyond the layout are ignored.
std::vector<RecordField::Group> RecordField::groups(std::string_view text, std::span<const Names> layout) {
    std::vector<std::string_view> parts = split(text, '|');
    std::vector<Group> out;
    for (size_t i = 0; i < layout.size(); ++i) {
        std::optional<std::string_view> part;
        if (i < parts.size()) part = parts[i];
        out.emplace_back(part, layout[i], "group " + std::to_string(i) + " ");
    }
    return out;
}

// Gives one piece more than there are separators, empty ones included: "a,,b" becomes "a", "" and
// "b", and "1," becomes "1" and "". Keeping empty pieces holds later fields at their index.
std::vector<std::string_view> RecordField::split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

int RecordField::toInt(std::string_view s) { return parseOrThrow<int>(s, "an int"); }

float RecordField::toFloat(std::string_view s) { return parseOrThrow<float>(s, "a float"); }

std::optional<float> RecordField::tryFloat(std::string_view s) {
    float out{};
    if (parse(s, out).ec != std::errc{}) return std::nullopt;
    return out;
}

std::string RecordField::fromFloat(float v) {
    return eng::compat::floatGeneralText(v, 7);
}

const char* RecordField::fromBool(bool b) { return b ? "True" : "False"; }

void RecordField::appendGroup(std::string& out, const std::vector<std::string>& fields) {
    // A text that is still empty marks the first group, so no flag is needed.
    if (!out.empty()) out += '|';
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += fields[i];
    }
}

// Puts the comma before each field but the first, so a group never ends in one. Each writing
// method must call this exactly once per field.
std::string& RecordField::Writer::next() {
    if (!first_) out_ += ',';
    first_ = false;
    return out_;
}

RecordField::Writer& RecordField::Writer::integer(int v) {
    std::string& out = next();
    // The longest 32-bit int, "-2147483648", takes 11 characters, so the conversion cannot run out
    // of room.
    char digits[16];
    auto r = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, r.ptr);
    return *this;
}

RecordField::Writer& RecordField::Writer::big(const BigInt& v) {
    v.AppendSaveStr(next());
    return *this;
}

// fromFloat's text is short enough to be held inside the string.
RecordField::Writer& RecordField::Writer::real(float v) {
    next() += fromFloat(v);
    return *this;
}

RecordField::Writer& RecordField::Writer::boolean(bool v) {
    next() += fromBool(v);
    return *this;
}
