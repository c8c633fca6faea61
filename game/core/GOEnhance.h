#pragma once
#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

#include <string>

// Small scene-object helpers used all over the game.
class GOEnhance {
public:
    // A new object kept across scene loads ("GameObject" when `name` is empty).
    static eng::GameObject* CreateDontDestroy(const std::string& name);

    template <class T>
    static eng::GameObject* CreateDontDestroy(const std::string& name) {
        eng::GameObject* go = CreateDontDestroy(name);
        go->addComponent<T>();
        return go;
    }

    template <class T>
    static T* CreateMono(const std::string& name) {
        return CreateDontDestroy(name)->addComponent<T>();
    }

    // Re-parents under `p` with a zero local pose; false when either is null.
    static bool SetParent(eng::GameObject* obj, eng::GameObject* p);
    static bool SetParent(eng::Component* obj, eng::GameObject* p);
    static void ResetPos(eng::GameObject* obj);
    // Shows or hides the component's object; false when it is null.
    static bool SetActive(eng::Component* obj, bool active);
};
