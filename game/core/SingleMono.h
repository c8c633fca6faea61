#pragma once
#include "game/core/GOEnhance.h"
#include "game/core/SingleBase.h"
#include "game/core/TypeName.h"

// Singleton base for managers that live as components under "RootSingle".
// The first access creates the manager; Init is a separate call.
template <class T>
class SingleMono : public SingleBase {
public:
    static T* instance() { return GetInstance(); }

    static T* GetInstance() {
        if (T* t = _Instance.get(); t && !t->destroying()) return t;
        eng::GameObject* root = singleRoot();
        eng::GameObject* go = GOEnhance::CreateDontDestroy(TypeName<T>());
        GOEnhance::SetParent(go, root);
        T* t = go->addComponent<T>();
        _Instance = t;
        Register(t);
        return t;
    }

    // True when the manager exists, without creating it.
    static bool exists() { return _Instance.get() != nullptr; }

private:
    static inline eng::Weak<T> _Instance;
};
