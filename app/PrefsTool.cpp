/*
 * Runs one action on a preference store and returns an exit status. The arguments are checked
 * before the store is opened; then a set or delete asks for the store's lock, makes its change in
 * memory and writes it out with an explicit flush. Results go to out, one JSON object a line for
 * list and the bare value for get, while complaints go to err.
 */
#include "app/PrefsTool.h"

#include "app/driver/DumpFields.h"

#include "engine/io/Prefs.h"
#include "engine/io/StoreLock.h"
#include "engine/compat/FloatChars.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace {

const char* kindName(eng::PrefKind k) {
    switch (k) {
        case eng::PrefKind::Int: return "int";
        case eng::PrefKind::Float: return "float";
        // Text shares the return after the switch, so a value outside the enumeration has a result
        // too.
        case eng::PrefKind::Text: break;
    }
    return "text";
}

std::string floatText(float v) {
    return eng::compat::floatText(v);
}

// The result points into the list passed in, so the caller has to keep that list alive while using
// it.
const eng::PrefEntry* findEntry(const std::vector<eng::PrefEntry>& all, const std::string& key) {
    for (auto& e : all)
        if (e.key == key) return &e;
    return nullptr;
}

// Succeeds only when the text is used up to its last character: as an int "12" parses, while
// "12x", " 12", an empty text and a number out of range fail.
template <class T>
bool parseWhole(const std::string& s, T& v) {
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = eng::compat::parseFloat(s.data(), s.data() + s.size(), v);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Expects a known action, since any other name would count as taking one argument; run() turns
// those away first.
size_t argsFor(const std::string& action) {
    if (action == "list") return 0;
    if (action == "set") return 2;
    return 1;
}

}  // namespace

int PrefsTool::run(const std::string& file, const std::string& action, const std::vector<std::string>& args,
                   eng::PrefKind kind, std::ostream& out, std::ostream& err) {
    if (action != "list" && action != "get" && action != "set" && action != "delete") {
        err << "slapduel prefs: unknown action \"" << action << "\" (list, get, set, delete)\n";
        return 2;
    }
    if (args.size() != argsFor(action)) {
        err << "slapduel prefs: usage: prefs FILE list | get KEY | set KEY TEXT [--int|--float] | delete KEY\n";
        return 2;
    }
    // Past this test a kind other than Text implies set with its two arguments, which is what
    // makes reading args[1] below valid.
    if (kind != eng::PrefKind::Text && action != "set") {
        err << "slapduel prefs: --int and --float go with set\n";
        return 2;
    }
    std::error_code ec;
    // A set may create the store, so only the other actions need the file. With the error_code a
    // path that cannot be examined counts as absent instead of throwing.
    if (action != "set" && !std::filesystem::is_regular_file(file, ec)) {
        err << "slapduel prefs: no store at " << file << "\n";
        return 2;
    }
    // Checked before the store is opened, so a bad value leaves no new file behind.
    int intValue = 0;
    float floatValue = 0;
    if (kind == eng::PrefKind::Int && !parseWhole(args[1], intValue)) {
        err << "slapduel prefs: \"" << args[1] << "\" is not a whole number\n";
        return 2;
    }
    // Infinity and NaN are turned away even if they parse.
    if (kind == eng::PrefKind::Float && (!parseWhole(args[1], floatValue) || !std::isfinite(floatValue))) {
        err << "slapduel prefs: \"" << args[1] << "\" is not a number\n";
        return 2;
    }

    // A running game would put its own values back at its next save: a change waits until it has quit.
    eng::StoreLock lock;
    std::string why;
    // Reading needs no lock, so list and get never ask for it. Only Busy stops a change here;
    // after other results the ok() and flush() checks below decide.
    if (action != "list" && action != "get" && lock.acquire(file, why) == eng::StoreLock::Result::Busy) {
        std::string who = eng::StoreLock::holder(file);
        err << "slapduel prefs: a game is using " << file << (who.empty() ? "" : " (" + who + ")")
            << "; quit it first, or its next save puts its own values back\n";
        return 1;
    }
    eng::Prefs prefs(file);
    if (!prefs.ok()) {
        err << "slapduel prefs: " << prefs.error() << "\n";
        return 2;
    }
    if (action == "list") {
        for (const eng::PrefEntry& e : prefs.keys()) {
            nlohmann::ordered_json j;
            j["key"] = e.key;
            j["kind"] = kindName(e.kind);
            if (e.kind == eng::PrefKind::Text) j["value"] = e.text;
            if (e.kind == eng::PrefKind::Int) j["value"] = e.intValue;
            // Goes through number() so that 0.1f is listed as 0.1 and not with the digits of its
            // double.
            if (e.kind == eng::PrefKind::Float) j["value"] = DumpFields::number(e.floatValue);
            out << DumpFields::line(j) << "\n";
        }
        return 0;
    }
    const std::string& key = args[0];
    if (action == "set") {
        if (kind == eng::PrefKind::Int) prefs.setInt(key, intValue);
        else if (kind == eng::PrefKind::Float) prefs.setFloat(key, floatValue);
        else prefs.setString(key, args[1]);
    } else {
        // Get and delete share this lookup, so deleting an absent key ends with status 1 and
        // writes nothing.
        auto all = prefs.keys();
        const eng::PrefEntry* e = findEntry(all, key);
        if (!e) {
            err << "slapduel prefs: no key \"" << key << "\"\n";
            return 1;
        }
        if (action == "get") {
            if (e->kind == eng::PrefKind::Text) out << e->text << "\n";
            if (e->kind == eng::PrefKind::Int) out << e->intValue << "\n";
            if (e->kind == eng::PrefKind::Float) out << floatText(e->floatValue) << "\n";
            return 0;
        }
        prefs.deleteKey(key);
    }
    // Reached only by set and delete. The result has to be tested, or a failed write would end
    // with status 0.
    if (!prefs.flush()) {
        err << "slapduel prefs: could not write " << file << "\n";
        return 1;
    }
    return 0;
}
