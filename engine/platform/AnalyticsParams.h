#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::platform {

// The parameters of one analytics event: whole numbers, truth values and texts,
// kept in the order they were set. Setting a key again replaces its value in place.
// Keys are not copied: they must be constants that outlive the event.
class AnalyticsParams {
public:
    using Value = std::variant<int64_t, bool, std::string>;

    AnalyticsParams& set(std::string_view key, bool value) { return put(key, value); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    AnalyticsParams& set(std::string_view key, T value) {
        return put(key, static_cast<int64_t>(value));
    }
    AnalyticsParams& set(std::string_view key, std::string_view value);
    AnalyticsParams& set(std::string_view key, const std::string& value) { return set(key, std::string_view(value)); }
    AnalyticsParams& set(std::string_view key, const char* value) { return set(key, std::string_view(value)); }

    // Empties the list but keeps its entries' room (texts included), so a list
    // reused for events of the same shape does not allocate.
    void clear() { used_ = 0; }

    std::span<const std::pair<std::string_view, Value>> items() const { return {items_.data(), used_}; }
    nlohmann::ordered_json toJson() const;

private:
    AnalyticsParams& put(std::string_view key, Value value);
    Value& slot(std::string_view key);

    std::vector<std::pair<std::string_view, Value>> items_;  // the first used_ are set
    size_t used_ = 0;
};

}  // namespace eng::platform
