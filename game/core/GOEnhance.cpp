/*
 * Creates persistent scene objects and re-parents or toggles existing ones, reporting null
 * arguments as false where a bool is returned.
 */
#include "game/core/GOEnhance.h"

#include "engine/scene/Scene.h"

eng::GameObject* GOEnhance::CreateDontDestroy(const std::string& name) {
    auto& engine = eng::Engine::current();
    eng::GameObject* go = engine.createObject(name.empty() ? "GameObject" : name);
    engine.scene().markPersistent(go);
    return go;
}

bool GOEnhance::SetParent(eng::GameObject* obj, eng::GameObject* p) {
    if (!obj || !p) return false;
    obj->setParent(p, false);
    ResetPos(obj);
    return true;
}

bool GOEnhance::SetParent(eng::Component* obj, eng::GameObject* p) {
    // The null test comes first, so gameObject() is not called on a null component.
    return obj && SetParent(obj->gameObject(), p);
}

void GOEnhance::ResetPos(eng::GameObject* obj) {
    obj->transform().setLocalPosition({0, 0, 0});
    // Position and rotation only; the local scale stays as it was.
    obj->transform().setLocalRotation(eng::Quat::identity());
}

bool GOEnhance::SetActive(eng::Component* obj, bool active) {
    if (!obj) return false;
    obj->gameObject()->setActive(active);
    return true;
}
