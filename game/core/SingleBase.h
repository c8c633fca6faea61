#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

// Base of every manager: set-up flags, the registry of all managers and the
// shared update loop with its 0.1-second tick.
class SingleBase : public eng::Component {
public:
    bool inited = false;
    bool initing = false;
    std::function<void()> initComplete;

    virtual void Init(std::function<void()> initComplete);
    virtual void DoUpdate() {}
    virtual void DoFixedUpdate() {}
    virtual void DoUpdate100(float /*deltaTime*/) {}
    virtual void OnReConnect() {}
    virtual void Dispose();

    // Every manager in the order of first access; entries are never removed.
    static std::vector<eng::Weak<SingleBase>>& listSingle();
    // The persistent parent of every manager object, "RootSingle".
    static eng::GameObject* singleRoot();
    // Scaled frame time not yet delivered as ticks.
    static float& deltaTime();

    static void BaseUpdate();
    static void BaseFixedUpdate();
    static void DisposeAll();
    static void UpdateAll() {}

protected:
    static void Register(SingleBase* s);
};
