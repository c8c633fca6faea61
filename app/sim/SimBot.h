#pragma once
#include "app/sim/BotButtons.h"
#include "app/sim/SimPolicy.h"
#include "engine/math/Vec2.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Touch;

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// A simulated player. It sees only what is on screen: a few times a second it
// looks for a button of its table to press and at whether the duel is
// uncovered; in between it taps the duel, if it was. Every press goes through a Touch.
class SimBot {
public:
    static constexpr int kTapFrames = 10;      // a tap every 10 frames: six a second
    static constexpr int kLookFrames = 30;     // looks at the buttons twice a second
    static constexpr int kVisitFrames = 7200;  // looks into a shop every two minutes
    static constexpr int kStayFrames = 600;    // and leaves it after ten seconds at most

    SimBot(eng::Engine& engine, Touch& touch, const SimPolicy& policy);

    // Plays at least one frame: a tap, a press on a button, or a frame of watching.
    // `frame` is the number of frames run so far. False once the game has quit.
    bool play(long long frame);

    // The order of two prices as the HUD shows them ("950", "1.25K", "3.1aa"): a
    // key that sorts as the amounts do. Nothing for a text that is not a price.
    static std::optional<std::pair<int, double>> priceKey(std::string_view shown);

private:
    // A table row with its list index filled in.
    struct Row {
        std::string path, price, greyTwin;
        std::vector<std::string> full;
        SimPolicy::Habit habit;
        BotButton::Kind kind;
        bool world;
        long long visited = -kVisitFrames;
    };

    // The rows worth trying now, in the order to try them.
    std::vector<Row*> candidates(long long frame);
    // The object at `path` when it is shown; null otherwise.
    eng::GameObject* shown(const std::string& path) const;
    bool usable(const Row& r) const;
    // Where a press on the row would land, if it would reach it.
    std::optional<eng::Vec2> aim(const Row& r);
    std::optional<std::pair<int, double>> priceOf(const Row& r) const;
    // Presses the first candidate within reach.
    bool pressOne(long long frame);
    // Whether a tap on the duel's tap area would reach it now.
    void lookAtDuel();

    eng::Engine& engine_;
    Touch& touch_;
    SimPolicy policy_;
    std::vector<Row> rows_;
    long long nextTap_ = 0;
    long long nextLook_ = 0;
    long long visitedAt_ = -kStayFrames;  // when the bot last opened a screen
    std::optional<eng::Vec2> duel_;       // where the duel took a tap when last looked at; nothing while covered
    std::string why_;                     // why the last press could not land; the bot shrugs it off
};
