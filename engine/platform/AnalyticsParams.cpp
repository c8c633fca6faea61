#include "engine/platform/AnalyticsParams.h"

namespace eng::platform {

nlohmann::ordered_json AnalyticsParams::toJson() const {
    auto out = nlohmann::ordered_json::object();
    for (auto& item : items_) {
        const std::string key(item.first);
        std::visit([&out, &key](const auto& v) { out[key] = v; }, item.second);
    }
    return out;
}

AnalyticsParams& AnalyticsParams::set(std::string_view key, std::string_view value) {
    Value& v = slot(key);
    if (auto* text = std::get_if<std::string>(&v)) {
        text->assign(value);
    } else {
        v.emplace<std::string>(value);
    }
    return *this;
}

AnalyticsParams& AnalyticsParams::put(std::string_view key, Value value) {
    slot(key) = std::move(value);
    return *this;
}

AnalyticsParams::Value& AnalyticsParams::slot(std::string_view key) {
    for (auto& [k, v] : items_) {
        if (k == key) return v;
    }
    return items_.emplace_back(key, int64_t{0}).second;
}

}  // namespace eng::platform
