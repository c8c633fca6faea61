// The desktop program's window library; the browser page links the front end in.
#if defined(SLAP_HAS_WINDOW) && !defined(__EMSCRIPTEN__)
#include "app/WindowModule.h"

#include "app/ShotCommand.h"
#include "app/WindowPlay.h"

namespace {

// On success the caller owns the object and gives it back through closeShots; after a failed open
// it is deleted here.
ShotCommand* openShots(const std::string& folder, std::string& why) {
    auto* shots = new ShotCommand;
    if (shots->open(folder, why)) return shots;
    delete shots;
    return nullptr;
}

void attachShots(ShotCommand& shots, GameHost& host, ScriptDriver& driver) { shots.attach(host, driver); }

bool takeShot(ShotCommand& shots, GameHost& host, const std::string& name, std::string& why) {
    return shots.take(host, name, why);
}

void closeShots(ShotCommand* shots) { delete shots; }

// Filled by position, so the order must match WindowModule's fields.
const WindowModule kModule{&playInWindow, &openShots, &attachShots, &takeShot, &closeShots};

}  // namespace

// C linkage keeps the name unmangled, so that dlsym can find it.
extern "C" const WindowModule* slapduelWindowModule() { return &kModule; }
#endif
