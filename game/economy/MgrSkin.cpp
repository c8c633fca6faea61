/*
 * Keeps the fighter model of the worn skin active. Init collects the models and lets ChangeModel
 * pick one from ModelSkin's curSkin, so ModelSkin must have read its record before. After a change
 * of skin, ChangeModel has to be called again for it to show.
 */
#include "game/economy/MgrSkin.h"

#include <string>

#include "game/core/FindOrLog.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/economy/ModelSkin.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void MgrSkin::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    animators.clear();
    for (int i = 0; i < kModels; ++i) {
        const std::string path = "Root/Player/" + std::to_string(i);
        eng::GameObject* model = FindOrLog::scene("MgrSkin", path);
        // A missing model leaves an empty slot, so index and skin id stay equal.
        animators.emplace_back(model ? model->getComponent<eng::Animator>() : nullptr);
    }
    // Starting from model 0 lets ChangeModel hide it when another skin is worn.
    curAni = animators.front();
    inited = true;
    ChangeModel();
}

void MgrSkin::ChangeModel() {
    const InfoSkin* skin = ModelSkin::instance()->curSkin;
    const size_t id = skin ? static_cast<size_t>(skin->id) : 0;
    if (id >= animators.size()) return;
    if (eng::Animator* a = curAni.get()) a->gameObject()->setActive(false);
    curAni = animators[id];
    eng::Animator* a = curAni.get();
    if (!a) return;
    a->gameObject()->setActive(true);
    if (GameCtr::exists())
        if (CtrPlayerNew* p = GameCtr::instance()->player.get()) p->changeModel(a);
}
