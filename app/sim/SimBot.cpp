#include "app/sim/SimBot.h"

#include "app/Touch.h"
#include "app/WidgetProbe.h"
#include "app/sim/BotButtons.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/data/BigInt.h"

#include <charconv>
#include <limits>

namespace {

// The duel's tap area, under everything else on the canvas.
constexpr const char* kTapArea = "UIRoot/Click";

}  // namespace

SimBot::SimBot(eng::Engine& engine, Touch& touch, const SimPolicy& policy)
    : engine_(engine), touch_(touch), policy_(policy) {}

std::optional<std::pair<int, double>> SimBot::priceKey(std::string_view shown) {
    if (shown == "Max") return std::pair{std::numeric_limits<int>::max(), 0.0};
    double mantissa = 0;
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), mantissa);
    if (ec != std::errc{} || end == shown.data()) return std::nullopt;
    std::string_view suffix(end, static_cast<size_t>(shown.data() + shown.size() - end));
    if (suffix.empty()) return std::pair{0, mantissa};
    for (size_t i = 0; i < BigInt::unit.size(); ++i)
        if (BigInt::unit[i] == suffix) return std::pair{static_cast<int>(i), mantissa};
    return std::nullopt;
}

eng::GameObject* SimBot::shown(const char* path) const {
    eng::GameObject* obj = engine_.find(path);
    return obj && !obj->destroying() && obj->activeInHierarchy() ? obj : nullptr;
}

bool SimBot::usable(const BotButton& b) const {
    if (!policy_.has(b.habit)) return false;
    eng::GameObject* obj = shown(b.path);
    if (!obj) return false;
    auto* widget = obj->getComponent<eng::Selectable>();
    if (widget && !widget->interactable()) return false;
    return !(b.greyTwin && shown(b.greyTwin));
}

const BotButton* SimBot::choose() {
    const BotButton* cheapest = nullptr;
    std::pair<int, double> lowest{};
    for (const BotButton& b : kBotButtons) {
        if (!usable(b)) continue;
        if (!b.price) return &b;
        eng::GameObject* label = shown(b.price);
        auto text = label ? WidgetProbe::text(*label) : std::nullopt;
        auto key = text ? priceKey(*text) : std::nullopt;
        if (key && (!cheapest || *key < lowest)) {
            cheapest = &b;
            lowest = *key;
        }
    }
    return cheapest;
}

void SimBot::lookAtDuel() {
    eng::GameObject* area = shown(kTapArea);
    duel_ = area ? Touch::aim(*area, kTapArea, why_) : std::nullopt;
}

bool SimBot::press(const BotButton& b) {
    eng::GameObject* obj = shown(b.path);
    return obj && touch_.click(*obj, b.path, why_);
}

bool SimBot::play(long long frame) {
    if (frame >= nextLook_) {
        nextLook_ = frame + kLookFrames;
        if (const BotButton* b = choose(); b && press(*b)) {
            duel_.reset();  // the screen has changed: look again before tapping
            nextLook_ = frame;
            return true;
        }
        if (policy_.has(SimPolicy::Tap)) lookAtDuel();
    }
    if (duel_ && frame >= nextTap_) {
        nextTap_ = frame + kTapFrames;
        return touch_.tapAt(*duel_);
    }
    return touch_.rest();
}
