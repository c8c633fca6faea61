#pragma once
#include "game/core/GOEnhance.h"
#include "game/core/SingleBase.h"
#include "game/core/TypeName.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

// Singleton base for managers that live as components under "RootSingle".
// The first access creates the manager; Init is a separate call.
template <class T>
class SingleMono : public SingleBase {
public:
    static T* instance() { return GetInstance(); }

    static T* GetInstance() { return eng::Engine::current().scene().single<T>(make); }

    // True when the manager exists, without creating it.
    static bool exists() { return eng::Engine::exists() && eng::Engine::current().scene().existing<T>(); }

private:
    static T* make() {
        eng::GameObject* root = singleRoot();
        eng::GameObject* go = GOEnhance::CreateDontDestroy(TypeName<T>());
        GOEnhance::SetParent(go, root);
        T* t = go->addComponent<T>();
        Register(t);
        return t;
    }
};
