#include "game/boot/LogIn.h"

#include "game/data/PlayerManager.h"
#include "game/services/AdMgr.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoad.h"
#include "engine/ui/Image.h"

namespace {
// A load held back from activating stops here.
constexpr float kLoadedProgress = 0.9f;
constexpr int kFull = 100;
}  // namespace

void LogIn::awake() { AdMgr::Instance().RequestStoragePermission(); }

void LogIn::start() {
    startRoutine(LoadingScene());
    eng::GameObject* fill = engine().find("UIRoot/loading/BG/fillBg/fill");
    _Loading = fill ? fill->getComponent<eng::Image>() : nullptr;
    if (!_Loading) eng::Log::error("LogIn: no bar \"UIRoot/loading/BG/fillBg/fill\" in the scene");
    // The player's record is not loaded yet: this reports the first level.
    AdMgr::Instance().LevelStart(PlayerManager::instance().level());
}

void LogIn::SetLoadingPercentage(float v) {
    if (eng::Image* bar = _Loading.get()) bar->setFillAmount(v);
}

// Every pass runs at the end of a frame, after the frame's share of loading,
// so the bar takes at most one step a frame.
eng::Routine LogIn::LoadingScene() {
    displayProgress = toProgress = 0;
    asyneLoad = engine().resources().loadSceneAsync(mainSceneName);
    asyneLoad->allowSceneActivation = false;
    for (;;) {
        co_await eng::EndOfFrame{};
        // A missing or bad scene file leaves the bar where it is (the error is in the log).
        if (asyneLoad->failed()) co_return;
        const bool loading = asyneLoad->progress() < kLoadedProgress;
        toProgress = loading ? static_cast<int>(asyneLoad->progress() * kFull) : kFull;
        co_await LoadProgress();
        if (!loading) break;
    }
    SetLoadingPercentage(static_cast<float>(toProgress) / kFull);
    // This is the end of the frame that filled the bar: the scene takes over in the next one.
    asyneLoad->allowSceneActivation = true;
}

// One percent now, and one more at the end of each following frame.
eng::Routine LogIn::LoadProgress() {
    while (displayProgress < toProgress) {
        ++displayProgress;
        SetLoadingPercentage(static_cast<float>(displayProgress) / kFull);
        if (displayProgress < toProgress) co_await eng::EndOfFrame{};
    }
}
