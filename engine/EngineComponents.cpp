/*
 * Binds each built-in component type to the string that stands for it, by adding the pairs to the
 * shared ComponentRegistry.
 */
#include "engine/EngineComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/anim/Animator.h"
#include "engine/world/SphereCollider.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/BoxCollider.h"
#include "engine/audio/AudioSource.h"

namespace eng {

// The strings match the class names only by convention: renaming a class does not change its
// string, and changing a string changes the name scene files have to use.
void registerEngineComponents() {
    [[maybe_unused]] auto& r = ComponentRegistry::instance();
    // One line per component type: r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Canvas>("Canvas");
    r.add<EventSystem>("EventSystem");
    r.add<Image>("Image");
    r.add<InputField>("InputField");
    r.add<RectMask>("RectMask");
    r.add<RectTransform>("RectTransform");
    r.add<ScrollView>("ScrollView");
    r.add<Text>("Text");
    r.add<Toggle>("Toggle");
    r.add<ToggleGroup>("ToggleGroup");
    // The list is kept by hand, so a new type needs its include above as well as a line here for
    // this function to register it.
    r.add<Animator>("Animator");
    r.add<SphereCollider>("SphereCollider");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Camera>("Camera");
    r.add<BoxCollider>("BoxCollider");
    r.add<AudioSource>("AudioSource");
}

}  // namespace eng
