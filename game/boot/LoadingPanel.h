#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace eng {
class Animator;
class Text;
}  // namespace eng

// The full-screen panel "UIRoot/loading" that covers a scene change in the
// game: each Show plays its opening animation once, on real time, and the
// panel hides itself near the animation's end.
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
};
