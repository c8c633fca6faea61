#pragma once
#include "app/GameHost.h"
#include "app/driver/GameDumps.h"
#include "app/window/WindowFrontEnd.h"

#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReplayRecorder;
class StoreReport;

namespace window {
class EventPump;
}

namespace web {

// The game in a browser page. The window's front end draws it, plays its sound
// and reads its input; the browser calls frame() once per display frame
// instead of the window's own loop. The page's life reaches the game through
// hide(), show() and back(); saves go to the browser's storage after each
// flush of the store.
class WebFrontEnd {
public:
    explicit WebFrontEnd(HostOptions options);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Keeps the last minutes of play in memory, as the window does (before start()).
    void keepReplay() { keepReplay_ = true; }
    // The kept minutes as a replay file's text; empty when none are kept.
    std::string replay() const;

    // Opens the canvas and boots the game; false (with the reason on the page) when there is no canvas.
    bool start();
    // One browser frame.
    void frame();
    // The page is hidden or closing: the game pauses (and saves) now, since no frame may follow.
    void hide();
    void show();
    // The browser's back navigation: the phone's back key.
    void back();
    // The state a test can see, as the script driver's dump line.
    std::string dump() const;
    // What the last frames cost in the page (ms of this thread's time: game, drawing, input), as JSON.
    std::string frameCost() const;
    // Starts the frame costs afresh (a measurement after the start-up frames).
    void resetFrameCost();
    // Where the HUD's bars and buttons are on the page (CSS pixels) and what a press at each
    // button's middle reaches, as JSON: what a test of a screen shape looks at.
    std::string layout() const;

    // The phone keyboard. The page keeps an input element over the field being edited (so the
    // browser raises its keyboard) and hands what is typed there to the game as typed text.
    // Whether a press at this page point (CSS pixels) lands on a text field: the page focuses its
    // input element within the tap itself, as phone browsers want before they show a keyboard.
    bool fieldAt(float pageX, float pageY) const;
    void type(const std::string& utf8);
    void backspace();
    void enter();
    // Opens or closes one of the popups by its class name, as a script's "popup" line does (for tests).
    bool popup(const std::string& name, bool open);

    bool over() const { return over_; }

private:
    void finish();
    void keepSave();
    void forwardAnalytics();
    // Tells the page when editing starts or ends, where the field is and what it holds.
    void syncKeyboard();

    HostOptions options_;
    window::WindowFrontEnd window_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<ReplayRecorder> recorder_;
    bool keepReplay_ = false;
    std::unique_ptr<window::EventPump> pump_;
    std::unique_ptr<StoreReport> report_;
    DumpFields fields_ = gameDumpFields();
    double last_ = 0;
    bool firstFrame_ = true;
    bool over_ = false;
    bool hidden_ = false;
    double started_ = 0;
    long copiedWrites_ = 0;
    long long analyticsRead_ = 0;
    std::string analyticsPath_;
    std::vector<double> costs_;  // the last kCostFrames frames, oldest overwritten first
    size_t nextCost_ = 0;
    static constexpr size_t kCostFrames = 240;
    const void* keyboardField_ = nullptr;  // the field the page's keyboard mirrors, if any
    std::string keyboardText_;
    eng::Rect keyboardArea_;
};

}  // namespace web
