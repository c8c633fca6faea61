/*
 * Shows the figures of the won fans and keeps them on one common dance. Init ties figures to fan
 * ids and then replays Unlock for each fan already won, so ModelFans must have read its record
 * before. Later wins arrive through the same Unlock.
 */
#include "game/economy/MgrFans.h"

#include <string>

#include "game/core/FindOrLog.h"
#include "game/economy/ModelFans.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void MgrFans::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    eng::GameObject* root = FindOrLog::scene("MgrFans", "Root/fans");
    fansRoot = root;
    fans.clear();
    fans_use.clear();
    const int n = root ? static_cast<int>(root->children().size()) : 0;
    for (int i = 0; i < n; ++i) {
        // Figures are found by name, not by child order. A missing one still takes an empty slot,
        // so index and fan id stay equal.
        eng::GameObject* fan = root->find(std::to_string(i));
        fans.emplace_back(fan ? fan->getComponent<eng::Animator>() : nullptr);
    }
    inited = true;
    for (const InfoFans* f : ModelFans::instance()->infos)
        if (f->unlocked) Unlock(f->id);
}

void MgrFans::Unlock(int id) {
    if (id < 0 || id >= static_cast<int>(fans.size())) return;
    eng::Animator* a = fans[static_cast<size_t>(id)].get();
    if (!a) return;
    a->gameObject()->setActive(true);
    fans_use.emplace_back(a);
    FansDance();
}

void MgrFans::FansDance() {
    // One pick serves all, so a newcomer restarts every shown figure on the same dance.
    danceStr = dances[static_cast<size_t>(eng::Engine::current().random().range(0, static_cast<int>(dances.size())))];
    for (auto& w : fans_use)
        if (eng::Animator* a = w.get()) a->play(danceStr);
}

void MgrFans::FansIdel() {
    for (auto& w : fans_use)
        if (eng::Animator* a = w.get()) a->play(idle);
}
