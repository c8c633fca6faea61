/*
 * Brings opponents to the desk one after another. Init loads the models and their looks, then
 * places the first opponent; from then on each change of opponent disposes the current one and
 * calls CreatEnemy. That steps to the next model, reuses an inactive instance or makes one, sets
 * up its controller, drops it in and links it with the player. GameCtr's instance must exist by
 * then, since the player is read from it.
 */
#include "game/duel/MgrEnemy.h"

#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerHurt.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/Log.h"
#include "engine/world/Material.h"
#include "engine/io/Resources.h"
#include "engine/tween/Tweens.h"

#include <string>

#include <nlohmann/json.hpp>

namespace {

constexpr eng::Vec3 kDropFrom{0, 5, 0};
constexpr float kDropTime = 0.3f;

std::shared_ptr<const eng::Material> loadMaterial(eng::Resources& res, const std::string& path) {
    auto json = res.loadJson(path);
    if (!json) return nullptr;
    return std::make_shared<const eng::Material>(eng::Material::fromJson(*json));
}

}  // namespace

// Null when there is no engine, or when Root/Enemy is absent or lacks this component.
MgrEnemy* MgrEnemy::instance() {
    if (!eng::Engine::exists()) return nullptr;
    return eng::Engine::current().scene().single<MgrEnemy>(lookUp);
}

MgrEnemy* MgrEnemy::lookUp() {
    eng::GameObject* root = eng::Engine::current().find("Root/Enemy");
    return root ? root->getComponent<MgrEnemy>() : nullptr;
}

eng::MeshRenderer* MgrEnemy::Mesh(eng::GameObject* model) {
    eng::GameObject* body = model ? model->child(0) : nullptr;
    return body ? body->getComponent<eng::MeshRenderer>() : nullptr;
}

void MgrEnemy::Init() {
    auto& res = eng::Engine::current().resources();
    for (int k = 0; k < kModels; ++k) {
        const std::string base = "Boss/" + std::to_string(k);
        auto& looks = bossSkin[k];
        looks.clear();
        for (int i = 0; i < kLooks; ++i) {
            auto material = loadMaterial(res, base + "/" + std::to_string(i));
            // A look that fails to load still takes its place as an empty list, so look numbers
            // stay aligned and index 0 always exists.
            looks.push_back(material ? eng::MeshRenderer::MaterialList{material} : eng::MeshRenderer::MaterialList{});
        }
        eng::GameObject* model = res.loadPrefab(base);
        // Every opponent slaps through the impact hook; a model that comes without one gets it here.
        if (model && !model->getComponent<CtrPlayerHurt>()) model->addComponent<CtrPlayerHurt>();
        // Stored even when null: the map then has an entry for each model, and its size is what
        // CreatEnemy wraps at.
        bossModel[k] = model;
    }
    root_Enemy = gameObject();
    CreatEnemy(false);
}

void MgrEnemy::CreatEnemy(bool isBoss) {
    ++index;
    // The step comes before the use, so the first placement shows model 1; after model 11 the
    // index reaches 12 and returns to 0.
    if (index >= static_cast<int32_t>(bossModel.size())) index = 0;
    // Cleared first, so that a missing model leaves no current opponent instead of the previous
    // one.
    curEnemy = nullptr;
    eng::GameObject* model = nullptr;
    auto& pool = enemyObjs_dic[index];
    for (auto& w : pool)
        if (eng::GameObject* go = w.get(); go && !go->activeSelf()) {
            model = go;
            break;
        }
    if (!model) {
        eng::GameObject* original = bossModel[index].get();
        if (!original) {
            eng::Log::errorf("MgrEnemy: no opponent model Boss/{}", index);
            return;
        }
        model = eng::Engine::current().instantiate(*original, root_Enemy.get());
        pool.emplace_back(model);
    }
    CtrEnemyNew* enemy = model->addComponent<CtrEnemyNew>();
    curEnemy = enemy;

    auto& pm = PlayerManager::instance();
    // Passing false does not rule a boss out: one that is due while firstEnter holds comes anyway.
    const bool boss = isBoss || (pm.Boss().firstEnter && pm.isboss());
    CtrPlayerNew* player = GameCtr::instance()->player.get();
    enemy->Init(player, boss, index);

    // Starts 5 units above its resting place, and the tween below brings it down in 0.3 s.
    model->transform().setLocalPosition(kDropFrom);
    model->setActive(true);
    if (eng::MeshRenderer* mesh = Mesh(model)) mesh->setMaterials(bossSkin[index][0]);
    eng::Tweens::moveLocal(model, {0, 0, 0}, kDropTime);

    if (player) player->enemy = enemy;
    // While the guide holds, the player is linked to the new opponent but is not sent to idel.
    if (GameCtr::GuideHolds()) return;
    if (player) player->ChangeState(StateName::idel, false);
}

void MgrEnemy::EnterBoss() {
    // The replaced opponent goes exactly as a disposed one does, hurt prop and flame
    // included, so that the next opponent on this pooled model starts clean.
    if (CtrEnemyNew* e = curEnemy.get()) e->dispose();
    CreatEnemy(true);
}

void MgrEnemy::ExitBoss() {
    // Has to come before CreatEnemy, which clears curEnemy and would lose the opponent to dispose.
    if (CtrEnemyNew* e = curEnemy.get()) e->dispose();
    CreatEnemy(false);
}

void MgrEnemy::Rebirth() {
    if (CtrEnemyNew* e = curEnemy.get()) e->dispose();
    CreatEnemy(false);
}
