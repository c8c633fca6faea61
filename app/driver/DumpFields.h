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

// What the script driver reports: named fields of `dump`, and the records
// `record KEY` compares with the store. It starts with the built-in fields;
// gameDumpFields() then has each game system's register...DumpFields(DumpFields&)
// add its own, one line per field.
class DumpFields {
public:
    using Field = std::function<nlohmann::ordered_json()>;
    // The text the game would save under a record's key right now.
    using Record = std::function<std::string()>;

    // The clock's fields and a place for the open popups.
    DumpFields();

    // Adds a field at the end; a name already present is replaced in place.
    void add(std::string name, Field fn);
    // Adds or replaces the source of a record.
    void addRecord(std::string key, Record fn);

    // A float as the shortest decimal that reads back as it (0.1f prints 0.1).
    static nlohmann::ordered_json number(float v);

    // `j` as one line of JSON; bytes that are not UTF-8 show as U+FFFD instead of failing.
    static std::string line(const nlohmann::ordered_json& j);

    // A word echoed in a message: `s` as a JSON string, cut to 80 bytes (at a
    // character boundary) with its full length noted.
    static std::string echo(const std::string& s);

    nlohmann::ordered_json dump() const;
    // Nothing when no game system answers for `key`.
    std::optional<std::string> record(std::string_view key) const;

private:
    std::vector<std::pair<std::string, Field>> fields_;
    std::vector<std::pair<std::string, Record>> records_;
};
