/*
 * Runs the game inside a browser page: the page's main loop calls in for each frame, and the page
 * is called back through optional Module hooks. Starting opens the window, builds the host on it
 * and boots the game; each frame then pumps events, steps the host, passes on saves and analytics,
 * and draws. Time is measured from last_, which is also reset after pauses so that time away is
 * not played. Once over_ is set, frames and visibility changes do nothing. The remaining calls let
 * the page inspect the layout, timings and replay, or feed in text and keys.
 */
#include "app/web/WebFrontEnd.h"

#include "app/window/EventPump.h"

#include "app/StoreReport.h"
#include "app/replay/ReplayRecorder.h"

#include "game/ui/MgrUI.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace web {
namespace {

// The hook is looked up at call time, so a page that does not define it simply gets no notice.
void notice(const std::string& text) {
    EM_ASM({ if (Module.slapNotice) Module.slapNotice(UTF8ToString($0)); }, text.c_str());
}

// Walks up through the parents, putting each name in front, so the result reads from the root down
// to the object.
std::string pathOf(const eng::GameObject& obj) {
    std::string p = obj.name();
    for (const eng::GameObject* up = obj.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

eng::InputField* editedField() {
    auto* es = eng::EventSystem::current();
    return es ? es->focusedField() : nullptr;
}

}  // namespace

WebFrontEnd::WebFrontEnd(HostOptions options) : options_(std::move(options)) {}

// The pump and the recorder were built on the host's engine, so they go before the host does.
WebFrontEnd::~WebFrontEnd() {
    pump_.reset();
    recorder_.reset();
    host_.reset();
}

// When the window cannot open, host_ stays null, which is what the other calls test before
// touching the engine.
bool WebFrontEnd::start() {
    if (!window_.open(window::Display::Mode::Window)) {
        notice("Slap Duel cannot draw in this browser: " + window_.error());
        return false;
    }
    host_ = std::make_unique<GameHost>(options_);
    if (keepReplay_) {
        recorder_ = std::make_unique<ReplayRecorder>(host_->engine());
        recorder_->keepRing();
        host_->setRecorder(recorder_.get());
    }
    window_.startDevices(host_->engine());
    // Analytics lines written from here on go to the console too.
    analyticsPath_ = (std::filesystem::path(options_.prefsPath).parent_path() /
                      eng::platform::Analytics::kFileName).string();
    std::error_code ec;
    // Measured before the boot, so lines from earlier sessions are passed over while those the
    // boot writes are still forwarded. A file that does not exist yet sets ec, and reading starts
    // at 0.
    analyticsRead_ = static_cast<long long>(std::filesystem::file_size(analyticsPath_, ec));
    if (ec) analyticsRead_ = 0;
    host_->boot();
    // Store trouble goes to the console and across the top of the canvas, as in the window.
    report_ = std::make_unique<StoreReport>(host_->engine().prefs(), std::cerr);
    report_->update();
    pump_ = std::make_unique<window::EventPump>(host_->engine(), window_.display());
    started_ = last_ = emscripten_get_now();
    // Needs report_, which it updates, so it cannot come before the report is made.
    keepSave();
    return true;
}

void WebFrontEnd::frame() {
    if (over_ || !host_) return;
    eng::Engine& engine = host_->engine();
    const double now = emscripten_get_now();
    // The browser may call faster than the game's rate (120 Hz screens): those frames are skipped.
    int fps = window::WindowFrontEnd::frameRate(engine);
    // At 60 fps the limit is 16.7 - 2 = 14.7 ms: on a 120 Hz screen a call after 8.3 ms is skipped
    // and the next, at 16.7 ms, runs. A skip leaves last_ alone, so its time counts towards the
    // next step.
    if (!firstFrame_ && now - last_ < 1000.0 / fps - 2.0) return;
    const double began = emscripten_get_now();
    window_.fitCanvas(engine);
    pump_->pumpAll();
    bool quitting = pump_->quitAsked();
    // A paused game still runs a frame when app events are waiting or a quit was asked for, or it
    // would never hear of them. Otherwise last_ moves on, keeping the pause out of the next step.
    if (pump_->paused() && !pump_->takeAppEvents() && !quitting) {
        last_ = now;
        return;
    }
    // The cap keeps a long gap between calls from becoming one huge step.
    float dt = std::min(static_cast<float>((now - last_) / 1000.0), window::WindowFrontEnd::kMaxStep);
    last_ = now;
    host_->frame(recorder_ ? recorder_->roundStep(dt) : dt);
    keepSave();
    forwardAnalytics();
    if (host_->hasQuit()) {
        finish();
        return;
    }
    pump_->syncTextInput();
    syncKeyboard();
    if (!pump_->paused() && !hidden_) {
        window_.drawFrame(engine, report_->notice((now - started_) / 1000.0));
        window_.display().present();
    }
    // Covers the work from fitting the canvas to presenting; skipped and idle paused calls never
    // get this far.
    const double cost = emscripten_get_now() - began;
    if (costs_.size() < kCostFrames)
        costs_.push_back(cost);
    else
        costs_[nextCost_] = cost;
    // Advances while the list is still filling too, so it is back at 0, the oldest entry, just
    // when overwriting begins.
    nextCost_ = (nextCost_ + 1) % kCostFrames;
    if (firstFrame_) {
        firstFrame_ = false;
        window_.openSound();
        EM_ASM({ if (Module.slapFirstFrame) Module.slapFirstFrame(); });
    }
}

// Steps the host at once with zero time, because a browser may stop calling for frames while the
// page is hidden; the game thus handles the pause, and its save is copied, before that happens.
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
    // Without this the first step after the return would include the time spent hidden.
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

std::string WebFrontEnd::replay() const {
    std::string text;
    if (recorder_ && recorder_->ring()) recorder_->ring()->write(text, {});
    return text;
}

// Sorts a copy, as costs_ is kept in ring order. With 10 samples the median is index 5 and p90 is
// index 9, the largest.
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
    // Has to go back to 0 with the list, or overwriting would later start in the middle.
    nextCost_ = 0;
}

// Canvas units to CSS pixels of the page.
static eng::Rect onPage(const window::Display& display, const eng::Rect& canvas) {
    // Divides device pixels by the pixels per window unit: at a ratio of 2, pixel 300 is page
    // position 150.
    const float k = display.pixelsPerWindowUnit();
    const eng::Rect px = display.view().toPixels(canvas);
    return {px.x / k, px.y / k, px.width / k, px.height / k};
}

static nlohmann::ordered_json rectJson(const eng::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Describes in page coordinates what is on screen, as JSON: bars, pressable widgets and text
// fields. For each widget it also names what a press at its centre would reach, which may be
// another object or null.
std::string WebFrontEnd::layout() const {
    nlohmann::ordered_json j;
    if (!host_) return "{}";
    eng::Engine& engine = host_->engine();
    const window::Display& display = window_.display();
    const window::CanvasView view = display.view();
    const float k = display.pixelsPerWindowUnit();
    j["ratio"] = k;
    j["canvasHeight"] = view.height;
    j["page"] = {view.outputWidth / k, view.outputHeight / k};
    j["canvas"] = rectJson(onPage(display, view.canvasRect()));
    nlohmann::ordered_json bars = nlohmann::ordered_json::object();
    for (const char* bar : {"Top", "Bottom"})
        if (const eng::GameObject* bg = engine.find(std::string("UIRoot/Panel/") + bar + "/bg"))
            bars[bar] = rectJson(onPage(display, eng::RectTransform::rectOf(*bg)));
    j["bars"] = bars;
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (const char* part : {"UIRoot/Panel", "UIRoot/GuidePanel", "UIRoot/PopRoot", "AdOverlay"}) {
        eng::GameObject* root = engine.find(part);
        // A part that is absent or inactive adds no buttons, so closed popups do not show up.
        if (!root || !root->activeInHierarchy()) continue;
        std::vector<eng::Selectable*> widgets;
        root->getComponentsInChildren<eng::Selectable>(widgets);
        for (const eng::Selectable* s : widgets) {
            const eng::GameObject* obj = s->gameObject();
            if (!obj->activeInHierarchy() || !s->enabled() || !s->interactable()) continue;
            const eng::Rect r = onPage(display, eng::RectTransform::rectOf(*obj));
            const eng::Vec2 c = r.center();
            // Back from the page point the way a finger's press goes; what is drawn on top there too
            // (a button under a cover, as the level-up button under its bar, is not one to press).
            const eng::Vec2 at = pump_->toCanvas(c.x, c.y);
            const eng::Selectable* hit = eng::EventSystem::selectableAt(at);
            const eng::Graphic* top = eng::EventSystem::widgetAt(at);
            auto named = [](const eng::GameObject* o) { return o ? nlohmann::ordered_json(pathOf(*o)) : nullptr; };
            buttons.push_back({{"path", pathOf(*obj)}, {"x", c.x}, {"y", c.y},
                               {"reaches", named(hit ? hit->gameObject() : nullptr)},
                               {"top", named(top ? top->gameObject() : nullptr)}});
        }
    }
    j["buttons"] = buttons;
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    if (eng::GameObject* ui = engine.find("UIRoot")) {
        std::vector<eng::InputField*> found;
        ui->getComponentsInChildren<eng::InputField>(found);
        for (eng::InputField* f : found)
            if (f->gameObject()->activeInHierarchy())
                fields.push_back({{"path", pathOf(*f->gameObject())}, {"text", f->text()}, {"editing", f == editedField()}});
    }
    j["fields"] = fields;
    return j.dump();
}

// Takes page coordinates, as layout() reports them. False before the pump exists, over anything
// but an input field, and over a field that cannot be edited.
bool WebFrontEnd::fieldAt(float pageX, float pageY) const {
    if (!pump_) return false;
    const auto* field = dynamic_cast<const eng::InputField*>(eng::EventSystem::selectableAt(pump_->toCanvas(pageX, pageY)));
    return field && field->interactable();
}

// Queued as input rather than written into the field, so it takes the same way in as the other
// events.
void WebFrontEnd::type(const std::string& utf8) {
    if (host_ && !utf8.empty()) host_->engine().input().pushText(eng::TextEvent::Kind::Type, utf8);
}

void WebFrontEnd::backspace() {
    if (host_) host_->engine().input().pushText(eng::TextEvent::Kind::Backspace);
}

bool WebFrontEnd::popup(const std::string& name, bool open) {
    // The order matters: instance() is asked for only once exists() has said yes, and panels only
    // after inited.
    return host_ && MgrUI::exists() && MgrUI::instance()->inited && MgrUI::instance()->showPanel(name, open);
}

void WebFrontEnd::enter() {
    if (host_) host_->engine().input().pushText(eng::TextEvent::Kind::Enter);
}

// Only when something changed: the field, its place or its text.
void WebFrontEnd::syncKeyboard() {
    eng::InputField* field = editedField();
    if (!field) {
        if (!keyboardField_) return;
        // Cleared so that the page is told to hide just once, and so that editing the same field
        // again counts as a change.
        keyboardField_ = nullptr;
        EM_ASM({ if (Module.slapKeyboard) Module.slapKeyboard(0, 0, 0, 0, 0, ""); });
        return;
    }
    const eng::Rect area = onPage(window_.display(), eng::RectTransform::rectOf(*field->gameObject()));
    const std::string& text = field->text();
    if (keyboardField_ == field && area == keyboardArea_ && text == keyboardText_) return;
    keyboardField_ = field;
    keyboardArea_ = area;
    keyboardText_ = text;
    EM_ASM({ if (Module.slapKeyboard) Module.slapKeyboard(1, $0, $1, $2, $3, UTF8ToString($4)); }, area.x, area.y,
           area.width, area.height, text.c_str());
}

void WebFrontEnd::finish() {
    over_ = true;
    // Quitting can still write to the store and the analytics file, so both are passed on after it
    // and before the page hears that the game is over.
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
    // Compares the store's write counter with the one last copied, so calling this every frame
    // costs the page nothing while no write has happened.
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
    // Reads on from the last offset: if the file grew from 200 to 260 bytes, only the last 60 are
    // printed.
    in.seekg(analyticsRead_);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) EM_ASM({ console.log("analytics " + UTF8ToString($0)); }, line.c_str());
    analyticsRead_ = size;
}

}  // namespace web
