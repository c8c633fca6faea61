/*
 * Plays the game through its screen, choosing at each call between pressing a button, tapping the
 * duel and waiting. The constructor expands the button table into rows once; each look filters and
 * orders those rows, then taps the first one it can aim at. A look that presses nothing refreshes
 * the duel's tap point if the policy taps, and the calls up to the next look reuse that point.
 * Looks, taps and shop visits are all timed against the caller's frame number, so it must not run
 * backwards.
 */
#include "app/sim/SimBot.h"

#include "app/driver/Touch.h"
#include "app/driver/WidgetProbe.h"

#include "engine/Engine.h"
#include "engine/compat/FloatChars.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/data/BigInt.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// The duel's tap area, under everything else on the canvas.
constexpr const char* kTapArea = "UIRoot/Click";

// A null pattern gives an empty string, and just the first {} is replaced: "Item{}" with index 3
// becomes "Item3".
std::string filled(const char* pattern, int index) {
    std::string s = pattern ? pattern : "";
    if (size_t at = s.find("{}"); at != std::string::npos) s.replace(at, 2, std::to_string(index));
    return s;
}

}  // namespace

SimBot::SimBot(eng::Engine& engine, Touch& touch, const SimPolicy& policy)
    : engine_(engine), touch_(touch), policy_(policy) {
    for (const BotButton& b : kBotButtons) {
        if (!policy_.has(b.habit)) continue;
        // A count of 0 still makes one row, with index 0.
        for (int i = 0; i < std::max(1, b.count); ++i) {
            Row r{filled(b.path, i), filled(b.price, i), filled(b.greyTwin, i), {}, b.habit, b.kind, b.world};
            for (const char* bar : b.full)
                if (bar) r.full.push_back(filled(bar, i));
            rows_.push_back(std::move(r));
        }
    }
}

// Pairs compare the suffix's place in BigInt::unit first and the number second, so {1, 900} sorts
// before {2, 1.5}. "Max" takes the largest int to sort behind every real suffix.
std::optional<std::pair<int, double>> SimBot::priceKey(std::string_view shown) {
    if (shown == "Max") return std::pair{std::numeric_limits<int>::max(), 0.0};
    double mantissa = 0;
    auto [end, ec] = eng::compat::parseFloat(shown.data(), shown.data() + shown.size(), mantissa);
    if (ec != std::errc{} || end == shown.data()) return std::nullopt;
    std::string_view suffix(end, static_cast<size_t>(shown.data() + shown.size() - end));
    if (suffix.empty()) return std::pair{0, mantissa};
    for (size_t i = 0; i < BigInt::unit.size(); ++i)
        if (BigInt::unit[i] == suffix) return std::pair{static_cast<int>(i), mantissa};
    return std::nullopt;
}

eng::GameObject* SimBot::shown(const std::string& path) const {
    return engine_.findShown(path);
}

bool SimBot::usable(const Row& r) const {
    eng::GameObject* obj = shown(r.path);
    if (!obj) return false;
    if (r.world) return true;
    auto* widget = obj->getComponent<eng::Selectable>();
    if (widget && !widget->interactable()) return false;
    if (!r.greyTwin.empty() && shown(r.greyTwin)) return false;
    // True when the row lists no bars; a bar that is hidden or has no image counts as not full.
    return std::all_of(r.full.begin(), r.full.end(), [this](const std::string& bar) {
        eng::GameObject* go = shown(bar);
        auto* image = go ? go->getComponent<eng::Image>() : nullptr;
        return image && image->fillAmount() >= 1.0f;
    });
}

std::optional<std::pair<int, double>> SimBot::priceOf(const Row& r) const {
    eng::GameObject* label = shown(r.price);
    auto text = label ? WidgetProbe::text(*label) : std::nullopt;
    return text ? priceKey(*text) : std::nullopt;
}

std::vector<SimBot::Row*> SimBot::candidates(long long frame) {
    using Kind = BotButton::Kind;
    std::vector<Row*> now, cheapest, leave;
    std::vector<std::pair<int, double>> prices;
    for (Row& r : rows_) {
        // visited starts at -7200, so at frame 0 the difference is exactly 7200 and the first
        // visit is allowed at once.
        if (r.kind == Kind::Visit && frame - r.visited < kVisitFrames) continue;
        if (!usable(r)) continue;
        if (r.kind == Kind::Leave) {
            leave.push_back(&r);
        } else if (r.kind == Kind::Cheapest) {
            if (auto price = priceOf(r)) {
                // Kept sorted by price; ties keep the table's order.
                auto at = std::upper_bound(prices.begin(), prices.end(), *price);
                // Both lists must stay matched index for index: with prices {1, 2.0} and {2, 1.5},
                // a new {1, 2.0} goes in at index 1 of each.
                cheapest.insert(cheapest.begin() + (at - prices.begin()), &r);
                prices.insert(at, *price);
            }
        } else {
            now.push_back(&r);
        }
    }
    // Presses come before the upgrades, visits after them; a visit that has gone on long enough ends first.
    std::vector<Row*> order;
    const bool stayed = frame - visitedAt_ >= kStayFrames;
    if (stayed) order.insert(order.end(), leave.begin(), leave.end());
    for (Row* r : now)
        if (r->kind != Kind::Visit) order.push_back(r);
    order.insert(order.end(), cheapest.begin(), cheapest.end());
    for (Row* r : now)
        if (r->kind == Kind::Visit) order.push_back(r);
    // Until the stay is over leaving comes last, so the bot walks out early only if no other row
    // can be aimed at.
    if (!stayed) order.insert(order.end(), leave.begin(), leave.end());
    return order;
}

std::optional<eng::Vec2> SimBot::aim(const Row& r) {
    eng::GameObject* obj = shown(r.path);
    if (!obj) return std::nullopt;
    return r.world ? touch_.sight(*obj, r.path, why_) : Touch::aim(*obj, r.path, why_);
}

bool SimBot::pressOne(long long frame) {
    for (Row* r : candidates(frame)) {
        auto centre = aim(*r);
        if (!centre) continue;
        // The row's own time holds back its next visit; the shared one decides when leaving moves
        // to the front.
        if (r->kind == BotButton::Kind::Visit) r->visited = visitedAt_ = frame;
        return touch_.tapAt(*centre);
    }
    return false;
}

void SimBot::lookAtDuel() {
    eng::GameObject* area = shown(kTapArea);
    duel_ = area ? Touch::aim(*area, kTapArea, why_) : std::nullopt;
}

bool SimBot::play(long long frame) {
    if (frame >= nextLook_) {
        nextLook_ = frame + kLookFrames;
        if (pressOne(frame)) {
            duel_.reset();  // the screen has changed: look again soon, before tapping
            nextLook_ = frame + kTapFrames;
            return true;
        }
        if (policy_.has(SimPolicy::Tap)) lookAtDuel();
    }
    // Only lookAtDuel fills duel_, so a policy without the Tap habit never gets here.
    if (duel_ && frame >= nextTap_) {
        nextTap_ = frame + kTapFrames;
        return touch_.tapAt(*duel_);
    }
    return touch_.rest();
}
