// The browser's entry point. The page mounts the browser's storage at /save
// and reads it in before main runs; from then on the browser's frame loop
// drives the game, and the page calls the functions below on its own events.
#include "app/web/WebFrontEnd.h"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<web::WebFrontEnd> g_front;
std::string g_dump;

void browserFrame() { g_front->frame(); }

// The page passes its address's query as "name=value" arguments ("?seed=5").
std::string argument(int argc, char** argv, const std::string& name) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
    }
    return {};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void slap_hide() {
    if (g_front) g_front->hide();
}
EMSCRIPTEN_KEEPALIVE void slap_show() {
    if (g_front) g_front->show();
}
EMSCRIPTEN_KEEPALIVE void slap_back() {
    if (g_front) g_front->back();
}
EMSCRIPTEN_KEEPALIVE const char* slap_dump() {
    g_dump = g_front ? g_front->dump() : "{}";
    return g_dump.c_str();
}

// The last minutes of play as a replay file (?record=1); empty otherwise.
EMSCRIPTEN_KEEPALIVE const char* slap_replay() {
    g_dump = g_front ? g_front->replay() : std::string();
    return g_dump.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* slap_frame_cost() {
    g_dump = g_front ? g_front->frameCost() : "{}";
    return g_dump.c_str();
}

EMSCRIPTEN_KEEPALIVE void slap_frame_cost_reset() {
    if (g_front) g_front->resetFrameCost();
}

EMSCRIPTEN_KEEPALIVE const char* slap_layout() {
    g_dump = g_front ? g_front->layout() : "{}";
    return g_dump.c_str();
}

// The page's keyboard input element: what its tap lands on, and what is typed into it.
EMSCRIPTEN_KEEPALIVE int slap_field_at(float x, float y) { return g_front && g_front->fieldAt(x, y) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void slap_type(const char* utf8) {
    if (g_front && utf8) g_front->type(utf8);
}
EMSCRIPTEN_KEEPALIVE void slap_backspace() {
    if (g_front) g_front->backspace();
}
EMSCRIPTEN_KEEPALIVE void slap_enter() {
    if (g_front) g_front->enter();
}
EMSCRIPTEN_KEEPALIVE int slap_popup(const char* name, int open) {
    return g_front && name && g_front->popup(name, open != 0) ? 1 : 0;
}

}  // extern "C"

int main(int argc, char** argv) {
    HostOptions options;
    options.prefsPath = "/save/prefs.db";
    options.contentDir = SLAP_CONTENT_DIR;
    options.consoleLog = true;
    options.loadingScene = true;
    options.adsPolicy = argument(argc, argv, "ads");
    // A new player starts in the tutorial, as in the window; checks of the free-running duel skip it.
    options.skipTutorial = argument(argc, argv, "skip-tutorial") == "1";
    std::string seed = argument(argc, argv, "seed");
    options.seed = !seed.empty() ? static_cast<uint32_t>(std::strtoul(seed.c_str(), nullptr, 10))
                                 : static_cast<uint32_t>(
                                       std::chrono::steady_clock::now().time_since_epoch().count());
    g_front = std::make_unique<web::WebFrontEnd>(options);
    if (argument(argc, argv, "record") == "1") g_front->keepReplay();
    if (!g_front->start()) return 1;
    // The browser's frame loop; main returns to it and the objects above live on.
    emscripten_set_main_loop(browserFrame, 0, false);
    return 0;
}
