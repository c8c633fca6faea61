/*
 * Stores event parameters in a reusable list where slot() finds or claims the entry for a key and
 * the setters fill it.
 */
#include "engine/platform/AnalyticsParams.h"

namespace eng::platform {

nlohmann::ordered_json AnalyticsParams::toJson() const {
    auto out = nlohmann::ordered_json::object();
    for (auto& item : items()) {
        const std::string key(item.first);
        std::visit([&out, &key](const auto& v) { out[key] = v; }, item.second);
    }
    return out;
}

AnalyticsParams& AnalyticsParams::set(std::string_view key, std::string_view value) {
    Value& v = slot(key);
    // Assigning into a text already there reuses its buffer; a slot holding another type has to be
    // switched to a string first.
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
    // Only the first used_ entries count; later ones are leftovers from before clear().
    for (size_t i = 0; i < used_; ++i) {
        if (items_[i].first == key) return items_[i].second;
    }
    // Grows only when no leftover entry is free. A reused entry keeps its old value and type until
    // the setter replaces them.
    if (used_ == items_.size()) items_.emplace_back(key, int64_t{0});
    auto& item = items_[used_++];
    item.first = key;
    return item.second;
}

}  // namespace eng::platform
