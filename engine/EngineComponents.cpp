/*
 * Enters the engine's component types in the shared ComponentRegistry, each under its class name
 * as a string. This happens when registerEngineComponents is called, not during static
 * initialisation, so call it before looking up these types by name.
 */
#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Animator.h"
#include "engine/SphereCollider.h"
#include "engine/ParticleSystem.h"
#include "engine/MeshRenderer.h"
#include "engine/Camera.h"
#include "engine/BoxCollider.h"
#include "engine/AudioSource.h"

namespace eng {

void registerEngineComponents() {
    [[maybe_unused]] auto& r = ComponentRegistry::instance();
    // One line per component type: r.add<Text>("Text");
    r.add<Animator>("Animator");
    r.add<SphereCollider>("SphereCollider");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<Camera>("Camera");
    r.add<BoxCollider>("BoxCollider");
    r.add<AudioSource>("AudioSource");
}

}  // namespace eng
