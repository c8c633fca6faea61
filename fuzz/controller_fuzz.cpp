// An animation controller file through the resource layer, played on an animator for a few frames.
#include "fuzz/FuzzEngine.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/scene/GameObject.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("Anim/fuzz.json", data, size);
    try {
        auto controller = f.engine.animators().controller(f.engine.resources(), "Anim/fuzz");
        if (!controller) return 0;
        auto* animator = f.engine.createObject("fighter")->addComponent<eng::Animator>();
        animator->setController(controller);
        animator->setTrigger("attack");
        for (int i = 0; i < 4; ++i) f.engine.tick(0.25f);
    } catch (const std::exception&) {
    }
    return 0;
}
