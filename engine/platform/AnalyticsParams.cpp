#include "engine/platform/AnalyticsParams.h"

namespace eng::platform {

nlohmann::ordered_json AnalyticsParams::toJson() const {
    auto out = nlohmann::ordered_json::object();
    for (auto& item : items_) {
        const std::string& key = item.first;
        std::visit([&out, &key](const auto& v) { out[key] = v; }, item.second);
    }
    return out;
}

AnalyticsParams& AnalyticsParams::put(std::string key, Value value) {
    for (auto& [k, v] : items_) {
        if (k != key) continue;
        v = std::move(value);
        return *this;
    }
    items_.emplace_back(std::move(key), std::move(value));
    return *this;
}

}  // namespace eng::platform
