#pragma once
#include "app/GameHost.h"
#include "app/DumpFields.h"
#include "app/window/WindowFrontEnd.h"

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

    bool over() const { return over_; }

private:
    void finish();
    void keepSave();
    void forwardAnalytics();

    HostOptions options_;
    window::WindowFrontEnd window_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<ReplayRecorder> recorder_;
    bool keepReplay_ = false;
    std::unique_ptr<window::EventPump> pump_;
    std::unique_ptr<StoreReport> report_;
    DumpFields fields_;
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
};

}  // namespace web
