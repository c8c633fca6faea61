/*
 * Keeps the named sources that a dump or a record is read from. Registration stores functions, not
 * values, so dump() and record() call them at the moment of asking. Both lists keep the order of
 * registration, which becomes the order of keys in the dump.
 */
#include "app/driver/DumpFields.h"

#include "engine/ui/Utf8.h"

#include "engine/Engine.h"
#include "engine/compat/FloatChars.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

namespace {

eng::Time& engineClock() { return eng::Engine::current().time(); }

// The entry named `name` takes `fn`; a new name goes at the end.
template <class List, class Fn>
void put(List& list, std::string name, Fn fn) {
    // A replaced entry keeps its place: a later `popups` still comes fifth, after the four clock
    // fields.
    for (auto& [n, f] : list)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    list.emplace_back(std::move(name), std::move(fn));
}

}  // namespace

DumpFields::DumpFields() {
    add("frame", [] { return nlohmann::ordered_json(engineClock().frameCount()); });
    add("time", [] { return nlohmann::ordered_json(engineClock().unscaledTime()); });
    add("gameTime", [] { return nlohmann::ordered_json(engineClock().time()); });
    add("timeScale", [] { return number(engineClock().timeScale()); });
    // The open popups' class names, bottom first; the popup manager takes this over.
    add("popups", [] { return nlohmann::ordered_json::array(); });
}

void DumpFields::add(std::string name, Field fn) { put(fields_, std::move(name), std::move(fn)); }

void DumpFields::addRecord(std::string key, Record fn) { put(records_, std::move(key), std::move(fn)); }

nlohmann::ordered_json DumpFields::number(float v) {
    // JSON has no NaN or infinity, so they become null.
    if (!std::isfinite(v)) return nullptr;
    // The float's own shortest text, read as the double that prints the same.
    std::string text = eng::compat::floatText(v);
    // Widening 0.1f directly would print 0.10000000149011612; its text "0.1" read as a double
    // prints 0.1. Starting from `v` gives `d` a value before the parse.
    double d = v;
    eng::compat::parseFloat(text.data(), text.data() + text.size(), d);
    return d;
}

std::string DumpFields::line(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DumpFields::echo(const std::string& s) {
    constexpr size_t kEchoLimit = 80;
    if (s.size() <= kEchoLimit) return line(nlohmann::ordered_json(s));
    // Steps back while the first byte left out continues a character: with a two-byte character at
    // bytes 79 and 80, the cut moves from 80 to 79 and drops it whole.
    size_t cut = kEchoLimit;
    while (cut > 0 && eng::Utf8::isContinuation(s[cut])) --cut;
    return line(nlohmann::ordered_json(s.substr(0, cut) + "...")) + " (" + std::to_string(s.size()) + " bytes)";
}

nlohmann::ordered_json DumpFields::dump() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [name, fn] : fields_) j[name] = fn();
    return j;
}

std::optional<std::string> DumpFields::record(std::string_view key) const {
    for (auto& [k, fn] : records_)
        if (k == key) return fn();
    // Distinct from a source that returned an empty string.
    return std::nullopt;
}
