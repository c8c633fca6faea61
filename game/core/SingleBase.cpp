/*
 * Keeps one list of weak manager handles per engine and walks it for updates, fixed updates and
 * disposal. SingleMono registers each manager on creation, and Main drives BaseUpdate.
 */
#include "game/core/SingleBase.h"

#include "game/core/GOEnhance.h"
#include "engine/Engine.h"

namespace {

struct SingleState {
    eng::Weak<eng::GameObject> root;
    std::vector<eng::Weak<SingleBase>> list;
    float deltaTime = 0;
};

// First use makes the list and "RootSingle"; a fresh engine starts over.
SingleState& state() {
    auto make = [] { return new SingleState{GOEnhance::CreateDontDestroy("RootSingle"), {}, 0}; };
    return eng::Engine::current().single<SingleState>(make);
}

// An object being destroyed may still be reachable through its handle, so the component and its
// owner are both checked.
bool live(const eng::Weak<SingleBase>& w) {
    SingleBase* s = w.get();
    return s && !s->destroying() && !s->gameObject()->destroying();
}

}  // namespace

// Only marks set-up as begun: setting inited and calling initComplete is left to the derived
// class.
void SingleBase::Init(std::function<void()> complete) {
    initComplete = std::move(complete);
    inited = false;
    initing = true;
}

void SingleBase::Dispose() {
    inited = false;
    initing = false;
}

std::vector<eng::Weak<SingleBase>>& SingleBase::listSingle() { return state().list; }

eng::GameObject* SingleBase::singleRoot() { return state().root.get(); }

float& SingleBase::deltaTime() { return state().deltaTime; }

void SingleBase::Register(SingleBase* s) { state().list.emplace_back(s); }

void SingleBase::BaseUpdate() {
    auto& st = state();
    st.deltaTime += eng::Engine::current().time().deltaTime();
    // Index loop re-reading the size: a manager created here joins this frame.
    for (size_t i = 0; i < st.list.size(); ++i) {
        if (!live(st.list[i])) continue;
        SingleBase* s = st.list[i].get();
        s->DoUpdate();
        // Checked again because DoUpdate may have destroyed this manager.
        if (st.deltaTime > 0.1f && live(st.list[i])) s->DoUpdate100(0.1f);
    }
    // Taken off after the loop so that every manager sees the same tick. At most one tick runs per
    // frame: 0.25 s ticks once and leaves 0.15 for the next frame.
    if (st.deltaTime > 0.1f) st.deltaTime -= 0.1f;
}

void SingleBase::BaseFixedUpdate() {
    auto& st = state();
    for (size_t i = 0; i < st.list.size(); ++i)
        if (live(st.list[i])) st.list[i]->DoFixedUpdate();
}

void SingleBase::DisposeAll() {
    auto& st = state();
    for (size_t i = 0; i < st.list.size(); ++i)
        if (live(st.list[i])) st.list[i]->Dispose();
}
