#pragma once
#include "engine/math/Vec2.h"

#include <memory>
#include <set>
#include <string>

namespace eng {
class Engine;
class GameObject;
}

// Plays a running duel headless, one 1/60 s frame at a time: the duel of a
// player whose tutorial is over plays itself, and the player closes each popup
// that opens (a won or lost boss, a level-up) through its way out, pressed and
// released through the input queue between taps; a lost boss it fights again
// from the HUD's boss button the same way, after a minute at most of ordinary
// opponents. With `tap` the player also
// taps the playfield, every `tapFrames` frames (every half second unless
// told otherwise). The duel and drawing benchmarks and the test of a steady
// frame play through it.
class DuelPlayer {
public:
    static constexpr long long kTapFrames = 30;

    DuelPlayer(const std::string& contentDir, bool tap, long long tapFrames = kTapFrames);
    ~DuelPlayer();
    DuelPlayer(const DuelPlayer&) = delete;
    DuelPlayer& operator=(const DuelPlayer&) = delete;

    // Plays until every opponent model has dropped in once, a boss has been
    // won and lost and a lost one entered again twice (each pool's, popup's
    // and button's first use), at least ten seconds and at most `maxFrames`,
    // then fills the pools of floating numbers to more than play keeps in the
    // air at once. False when it ran out of frames.
    bool warmUp(long long maxFrames);
    // Fills the analytics history and the log to what they keep, with lines and
    // events as large as the duel's, so that they reuse room from then on as in
    // a long session.
    void fillHistories();

    void frame();

    eng::Engine& engine() { return *engine_; }
    long long frames() const { return frames_; }
    // Frames whose game clock stood still, and popups closed, since the warm-up.
    long long pausedFrames() const { return pausedFrames_; }
    long long popupsClosed() const { return popupsClosed_; }
    long long bossesEntered() const { return bossesEntered_; }
    // Popup classes closed at least once, warm-up included.
    const std::set<std::string>& popupsSeen() const { return seen_; }

private:
    static bool everyModelUsed();
    void answerPopup();
    void primeNumbers();
    void pressBossButton();
    void press(const eng::GameObject& button);

    std::unique_ptr<eng::Engine> engine_;
    bool tap_;
    long long tapFrames_;
    long long frames_ = 0;
    long long pausedFrames_ = 0;
    long long popupsClosed_ = 0;
    long long bossesEntered_ = 0;
    bool pressing_ = false;
    eng::Vec2 press_{};
    std::string pressed_;  // the class of the popup being closed; empty for the boss button
    std::set<std::string> seen_;
};
