#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

// The one place where game systems add what the script driver reports: named
// fields of `dump`, and the records `record KEY` compares with the store.
// Game fields are registered in registerGameFields(), one line per field.
class DumpFields {
public:
    using Field = std::function<nlohmann::ordered_json()>;
    // The text the game would save under a record's key right now.
    using Record = std::function<std::string()>;

    // Adds a field at the end; a name already present is replaced in place.
    static void add(std::string name, Field fn);
    // Adds or replaces the source of a record.
    static void addRecord(std::string key, Record fn);
    // Back to the built-in fields and no records.
    static void reset();
    // The built-ins, then every game field.
    static void registerGameFields();

    // A float as the shortest decimal that reads back as it (0.1f prints 0.1).
    static nlohmann::ordered_json number(float v);

    // `j` as one line of JSON; bytes that are not UTF-8 show as U+FFFD instead of failing.
    static std::string line(const nlohmann::ordered_json& j);

    static nlohmann::ordered_json dump();
    // Nothing when no game system answers for `key`.
    static std::optional<std::string> record(std::string_view key);

private:
    static std::vector<std::pair<std::string, Field>>& fields();
    static std::vector<std::pair<std::string, Record>>& records();
};
