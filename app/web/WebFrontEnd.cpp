#include "app/web/WebFrontEnd.h"

#include "app/window/EventPump.h"

#include "app/StoreReport.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Analytics.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace web {
namespace {

void notice(const std::string& text) {
    EM_ASM({ if (Module.slapNotice) Module.slapNotice(UTF8ToString($0)); }, text.c_str());
}

}  // namespace

WebFrontEnd::WebFrontEnd(HostOptions options) : options_(std::move(options)) {}

WebFrontEnd::~WebFrontEnd() {
    pump_.reset();
    host_.reset();
}

bool WebFrontEnd::start() {
    if (!window_.open(window::Display::Mode::Window)) {
        notice("Slap Duel cannot draw in this browser: " + window_.error());
        return false;
    }
    host_ = std::make_unique<GameHost>(options_);
    window_.startDevices(host_->engine());
    // Analytics lines written from here on go to the console too.
    analyticsPath_ = (std::filesystem::path(options_.prefsPath).parent_path() /
                      eng::platform::Analytics::kFileName).string();
    std::error_code ec;
    analyticsRead_ = static_cast<long long>(std::filesystem::file_size(analyticsPath_, ec));
    if (ec) analyticsRead_ = 0;
    host_->boot();
    // Store trouble goes to the console and across the top of the canvas, as in the window.
    report_ = std::make_unique<StoreReport>(host_->engine().prefs(), std::cerr);
    report_->update();
    pump_ = std::make_unique<window::EventPump>(host_->engine(), window_.display());
    started_ = last_ = emscripten_get_now();
    keepSave();
    return true;
}

void WebFrontEnd::frame() {
    if (over_ || !host_) return;
    eng::Engine& engine = host_->engine();
    const double now = emscripten_get_now();
    // The browser may call faster than the game's rate (120 Hz screens): those frames are skipped.
    int fps = window::WindowFrontEnd::frameRate(engine);
    if (!firstFrame_ && now - last_ < 1000.0 / fps - 2.0) return;
    const double began = emscripten_get_now();
    window_.fitCanvas(engine);
    pump_->pumpAll();
    bool quitting = pump_->quitAsked();
    if (pump_->paused() && !pump_->takeAppEvents() && !quitting) {
        last_ = now;
        return;
    }
    float dt = std::min(static_cast<float>((now - last_) / 1000.0), window::WindowFrontEnd::kMaxStep);
    last_ = now;
    host_->frame(dt);
    keepSave();
    forwardAnalytics();
    if (engine.quitRequested()) {
        finish();
        return;
    }
    pump_->syncTextInput();
    if (!pump_->paused() && !hidden_) {
        window_.drawFrame(engine, report_->notice((now - started_) / 1000.0));
        window_.display().present();
    }
    const double cost = emscripten_get_now() - began;
    if (costs_.size() < kCostFrames)
        costs_.push_back(cost);
    else
        costs_[nextCost_] = cost;
    nextCost_ = (nextCost_ + 1) % kCostFrames;
    if (firstFrame_) {
        firstFrame_ = false;
        window_.openSound();
        EM_ASM({ if (Module.slapFirstFrame) Module.slapFirstFrame(); });
    }
}

void WebFrontEnd::hide() {
    if (over_ || !host_ || hidden_) return;
    hidden_ = true;
    host_->engine().input().pushApp(eng::AppEvent::Pause);
    host_->frame(0);
    keepSave();
}

void WebFrontEnd::show() {
    if (over_ || !host_ || !hidden_) return;
    hidden_ = false;
    host_->engine().input().pushApp(eng::AppEvent::Resume);
    last_ = emscripten_get_now();
}

void WebFrontEnd::back() {
    if (over_ || !host_) return;
    host_->engine().input().pushKey(eng::Key::Back);
}

std::string WebFrontEnd::dump() const {
    if (!host_) return "{}";
    return DumpFields::line(fields_.dump());
}

std::string WebFrontEnd::frameCost() const {
    std::vector<double> sorted = costs_;
    std::sort(sorted.begin(), sorted.end());
    nlohmann::ordered_json j;
    j["frames"] = sorted.size();
    j["median"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    j["p90"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 9 / 10];
    return j.dump();
}

void WebFrontEnd::resetFrameCost() {
    costs_.clear();
    nextCost_ = 0;
}

void WebFrontEnd::finish() {
    over_ = true;
    host_->quit();
    keepSave();
    forwardAnalytics();
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.slapOver) Module.slapOver(); });
}

// Every flush of the store is copied to the browser's storage (IndexedDB) at once;
// the boot's own flushes too.
void WebFrontEnd::keepSave() {
    report_->update();
    long writes = host_->engine().prefs().writes();
    if (writes == copiedWrites_) return;
    copiedWrites_ = writes;
    EM_ASM({ if (Module.slapSync) Module.slapSync(); });
}

void WebFrontEnd::forwardAnalytics() {
    std::ifstream in(analyticsPath_, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    long long size = static_cast<long long>(in.tellg());
    if (size <= analyticsRead_) return;
    in.seekg(analyticsRead_);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) EM_ASM({ console.log("analytics " + UTF8ToString($0)); }, line.c_str());
    analyticsRead_ = size;
}

}  // namespace web
