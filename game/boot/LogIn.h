#pragma once
#include "game/boot/GameBoot.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Image;
class SceneLoad;
}  // namespace eng

// The loading scene's controller: loads "level01" in the background behind a
// bar that never moves back, moves at most one percent a frame and runs from
// 89 % to full only once the scene is ready; then lets the scene take over.
class LogIn : public eng::ComponentOf<LogIn> {
public:
    eng::Weak<eng::Image> _Loading;
    std::string mainSceneName = GameBoot::kMainScene;
    std::shared_ptr<eng::SceneLoad> asyneLoad;
    int displayProgress = 0;  // percent shown
    int toProgress = 0;       // percent the bar moves toward

    std::string_view typeName() const override { return "LogIn"; }
    void awake() override;
    void start() override;

    void SetLoadingPercentage(float v);

private:
    eng::Routine LoadingScene();
    eng::Routine LoadProgress();
};
