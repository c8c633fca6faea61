#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Animator;
class AnimatorController;
class Text;
}  // namespace eng

// The full-screen panel "UIRoot/loading" that covers a scene change in the
// game: each Show plays its opening animation once, on real time, and the
// panel hides itself near the animation's end. The animation slides the cover
// by the reference screen's height; on a screen of another height the panel
// plays it stretched to that height, so the cover comes in and goes out
// wholly beyond the screen's edges.
class LoadingPanel : public eng::ComponentOf<LoadingPanel> {
public:
    static constexpr std::string_view aniName = "loading_open";

    eng::Weak<eng::Animator> ani;
    eng::Weak<eng::Text> title;

    std::string_view typeName() const override { return "LoadingPanel"; }
    void Init();
    // Sets the caption and shows the panel; an open panel only gets the new caption.
    void Show(const std::string& str);
    void update() override;

private:
    // Gives the animator the slide for the canvas's height, when that changed since the last one.
    void fitSlide();

    std::shared_ptr<const eng::AnimatorController> referenceSlide_;  // as content has it
    float slideHeight_ = 0;                                         // the canvas height the animator's slide is for
};
