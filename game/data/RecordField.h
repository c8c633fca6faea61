#pragma once
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BigInt.h"

namespace eng {
class Prefs;
}

// Reading and writing the delimited save records: groups separated by "|",
// fields by ","; and what loading does with a stored text it cannot use.
class RecordField {
public:
    // The field names of one group, for error lines.
    using Names = std::span<const char* const>;

    // What made a stored record unreadable, naming the field.
    struct Error {
        std::string why;
    };

    // One group of a record. Every read checks its field and throws Error
    // naming it when it is missing or does not parse.
    class Group {
    public:
        enum class Kind { Int, Big, Float };

        // `where` starts every field's place in an error line ("group 3 ").
        Group(std::optional<std::string_view> text, Names names, std::string where);

        // False for a group past the end of the record.
        bool present() const { return present_; }
        size_t size() const { return fields_.size(); }

        int integer(size_t i) const;
        // An int in [lo, hi]; outside it the field is damaged.
        int integer(size_t i, int lo, int hi) const;
        // A finite float in [lo, hi]: the factors the game multiplies amounts by.
        void checkReal(size_t i, float lo, float hi) const;
        BigInt big(size_t i) const;
        // A BigInt of 0 or more: an amount the game pays.
        BigInt amount(size_t i) const;
        bool boolean(size_t i) const;
        // Checks the first fields, in order, against their kinds.
        void check(std::initializer_list<Kind> kinds) const;
        // A field that check() has passed.
        std::string_view operator[](size_t i) const { return fields_[i]; }

    private:
        std::string name(size_t i) const;
        std::string_view field(size_t i) const;
        Error unreadable(size_t i) const;
        Error outOfRange(size_t i, const std::string& range) const;
        std::string_view checked(size_t i, Kind kind) const;

        bool present_;
        std::vector<std::string_view> fields_;
        Names names_;
        std::string where_;
    };

    // The largest level or count a record stores: far beyond play, and low
    // enough that the targets derived from it (3 x level_boss + 4) fit an int.
    static constexpr int kMaxCount = 100'000'000;
    // One more, stopping at kMaxCount, so that what the game saves loads back.
    static int countUp(int n) { return n < kMaxCount ? n + 1 : n; }
    // N, stopped at kMaxCount.
    static int countAt(int n) { return n < kMaxCount ? n : kMaxCount; }

    // The largest critical-damage factor a record stores: what a level up to
    // kMaxCount gives (1.5 + 0.0125 a level), with room to spare.
    static constexpr float kMaxCritFactor = 1e7f;
    // The largest fan bonus a record stores: every kind's bonus at kMaxCount
    // levels (at most 0.15 x kMaxCount^2 / 2) fits under it.
    static constexpr float kMaxFanRate = 1e15f;
    // A critical hit multiplies by both at once, and the fixed-point product
    // takes a thousandth of its factor as a float: that must stay finite.
    static_assert(kMaxCritFactor * (1 + kMaxFanRate) * 1000 < std::numeric_limits<float>::max());

    // Reads what the store holds under `key` with `read`; a missing or empty
    // entry reads `fallback`. A text that `read` refuses with Error, or a value
    // stored as another kind than a text, is kept under "<key>.unreadable"
    // (beside the texts kept before: "<key>.unreadable.2" and on) with one
    // error line, and `fallback` is read instead.
    using Reader = std::function<void(std::string_view text, bool fromDefault)>;
    static void load(eng::Prefs& prefs, std::string_view key, std::string_view fallback, const Reader& read);

    // The groups of `text` split at "|", one for each entry of `layout`.
    static std::vector<Group> groups(std::string_view text, std::span<const Names> layout);
    static std::vector<std::string_view> split(std::string_view s, char sep);

    // Decimal int, optional sign, white space around it. Throws
    // std::invalid_argument for other text, std::out_of_range past int.
    static int toInt(std::string_view s);
    // Float with "." as the decimal point, white space around it allowed.
    // Throws std::invalid_argument for other text, std::out_of_range past float.
    static float toFloat(std::string_view s);
    // Same as toFloat, without throwing.
    static std::optional<float> tryFloat(std::string_view s);
    // Up to seven significant digits, "." as the decimal point.
    static std::string fromFloat(float v);
    // "True" or "False"; read back in any case.
    static const char* fromBool(bool b);
    // Appends one group: "|" before every group but the first, "," between fields.
    static void appendGroup(std::string& out, const std::vector<std::string>& fields);

    // Writes one group into a kept text, field by field, in the text's room.
    class Writer {
    public:
        explicit Writer(std::string& out) : out_(out) {
            if (!out_.empty()) out_ += '|';
        }
        Writer& integer(int v);
        Writer& big(const BigInt& v);
        Writer& real(float v);
        Writer& boolean(bool v);

    private:
        std::string& next();

        std::string& out_;
        bool first_ = true;
    };
    // The fields of the one group `write` puts into an empty text.
    template <class Write>
    static std::vector<std::string> fieldsOf(Write write) {
        std::string text;
        write(text);
        std::vector<std::string> out;
        for (std::string_view f : split(text, ',')) out.emplace_back(f);
        return out;
    }
};
