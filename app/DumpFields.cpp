/*
 * Keeps two ordered lists of name and callback pairs, one for dump fields and one for records,
 * shared by the whole process because every method is static. Registration only stores the
 * callbacks; a value is computed when dump() or record() calls one. registerGameFields() starts
 * from reset(), so running it again leaves no older entries behind.
 */
#include "app/DumpFields.h"

#include "app/DuelDump.h"
#include "app/PlayerDump.h"
#include "app/SupportDump.h"
#include "app/UiDump.h"

#include "engine/Engine.h"

#include <charconv>
#include <cmath>

namespace {

// Looked up at each call, so the registered callbacks hold no reference to one particular engine.
eng::Time& engineClock() { return eng::Engine::current().time(); }

}  // namespace

std::vector<std::pair<std::string, DumpFields::Field>>& DumpFields::fields() {
    static std::vector<std::pair<std::string, Field>> list;
    return list;
}

std::vector<std::pair<std::string, DumpFields::Record>>& DumpFields::records() {
    static std::vector<std::pair<std::string, Record>> list;
    return list;
}

void DumpFields::add(std::string name, Field fn) {
    for (auto& [n, f] : fields())
        if (n == name) {
            f = std::move(fn);
            return;
        }
    fields().emplace_back(std::move(name), std::move(fn));
}

void DumpFields::addRecord(std::string key, Record fn) {
    for (auto& [k, f] : records())
        if (k == key) {
            f = std::move(fn);
            return;
        }
    records().emplace_back(std::move(key), std::move(fn));
}

void DumpFields::reset() {
    fields().clear();
    records().clear();
    add("frame", [] { return nlohmann::ordered_json(engineClock().frameCount()); });
    add("time", [] { return nlohmann::ordered_json(engineClock().unscaledTime()); });
    add("gameTime", [] { return nlohmann::ordered_json(engineClock().time()); });
    add("timeScale", [] { return number(engineClock().timeScale()); });
    // The open popups' class names, bottom first; the popup manager takes this over.
    add("popups", [] { return nlohmann::ordered_json::array(); });
}

void DumpFields::registerGameFields() {
    reset();
    PlayerDump::Register();
    registerSupportDumpFields();
    registerDuelDumpFields();
    registerUiDumpFields();
    // Game fields and records join here as their systems land:
    // add("coins", [] { ... }); addRecord("Player", [] { ... });
}

nlohmann::ordered_json DumpFields::number(float v) {
    // JSON has no infinity or NaN, so these become null.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = v;
    // The shortest float text is read back as a double: widening 0.1f directly would print
    // 0.10000000149011612, while the text "0.1" gives the double that prints as 0.1.
    std::from_chars(buf, end, d);
    return d;
}

std::string DumpFields::line(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json DumpFields::dump() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Fields come out in the order they were first added, since the list is walked front to back
    // and ordered_json keeps insertion order.
    for (auto& [name, fn] : fields()) j[name] = fn();
    return j;
}

std::optional<std::string> DumpFields::record(std::string_view key) {
    for (auto& [k, fn] : records())
        if (k == key) return fn();
    return std::nullopt;
}
