#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::platform {

// The parameters of one analytics event: whole numbers, truth values and texts,
// kept in the order they were set. Setting a key again replaces its value in place.
class AnalyticsParams {
public:
    using Value = std::variant<int64_t, bool, std::string>;

    AnalyticsParams& set(std::string key, bool value) { return put(std::move(key), value); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    AnalyticsParams& set(std::string key, T value) {
        return put(std::move(key), static_cast<int64_t>(value));
    }
    AnalyticsParams& set(std::string key, std::string value) { return put(std::move(key), std::move(value)); }
    AnalyticsParams& set(std::string key, const char* value) { return put(std::move(key), std::string(value)); }

    const std::vector<std::pair<std::string, Value>>& items() const { return items_; }
    nlohmann::ordered_json toJson() const;

private:
    AnalyticsParams& put(std::string key, Value value);

    std::vector<std::pair<std::string, Value>> items_;
};

}  // namespace eng::platform
