#pragma once
#include "engine/scene/Component.h"
#include "engine/world/MeshRenderer.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <map>
#include <vector>

namespace eng {
class GameObject;
}

class CtrEnemyNew;

// Owns the opponents: the twelve models with their looks, the pool of model
// instances, and the placing of one opponent at a time at the desk.
// Lives on "Root/Enemy", attached by GameCtr.
class MgrEnemy : public eng::Component {
public:
    static constexpr int kModels = 12;
    static constexpr int kLooks = 7;  // the normal look, then six hurt looks

    // The component on "Root/Enemy", looked up on first use.
    static MgrEnemy* instance();

    std::map<int, std::vector<eng::MeshRenderer::MaterialList>> bossSkin;
    std::map<int, eng::Weak<eng::GameObject>> bossModel;
    int32_t index = 0;  // the current opponent's model; advanced before each placement
    eng::Weak<eng::GameObject> root_Enemy;
    eng::Weak<CtrEnemyNew> curEnemy;
    std::map<int, std::vector<eng::Weak<eng::GameObject>>> enemyObjs_dic;

    void Init();
    // Places the next opponent (a boss when asked, or when the stage's boss is due).
    void CreatEnemy(bool isBoss);
    // The boss button: the current opponent makes way for the boss at once.
    void EnterBoss();
    // Leaving a lost boss fight.
    void ExitBoss();
    void Rebirth();

    // The mesh whose materials show an instance's look.
    static eng::MeshRenderer* Mesh(eng::GameObject* model);

private:
    static MgrEnemy* lookUp();
};
