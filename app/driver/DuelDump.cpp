/*
 * Reports the duel's live state as JSON fields. The small lookups fetch the player and the enemy
 * anew for every dump and may return null, so no field holds on to a fighter between dumps.
 * Missing fighters give null, while missing parts of an enemy give plain defaults.
 */
#include "app/driver/DuelDump.h"

#include "app/driver/DumpFields.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/CtrSkill.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Text.h"

using nlohmann::ordered_json;

namespace {

CtrPlayerNew* player() { return GameCtr::exists() ? GameCtr::instance()->player.get() : nullptr; }

// Here instance() itself may be null and is tested, and curEnemy may be empty too.
CtrEnemyNew* enemy() {
    MgrEnemy* mgr = MgrEnemy::instance();
    return mgr ? mgr->curEnemy.get() : nullptr;
}

// CurDuration counts only while the boost is in use: with `used` false and 3.5 left in it, this
// gives 0.
ordered_json secondsLeft(const BaseSkill& s) { return DumpFields::number(s.used ? s.CurDuration : 0.0f); }

ordered_json enemyFields(const CtrEnemyNew& e) {
    const eng::Animator* ani = e.ani.get();
    // The scale is read from the parent object, not from the enemy's own; without a parent it is
    // 1.
    const eng::GameObject* root = e.gameObject()->parent();
    const eng::ParticleSystem* flame = e.particle.get();
    ordered_json j;
    j["state"] = std::string(StateNameText(e.curStateName()));
    j["hp"] = e.HP.SaveStr();
    j["maxHp"] = e._HP.SaveStr();
    j["isBoss"] = e.isBoss;
    j["isdied"] = e.isdied;
    j["model"] = e.skin_id;
    j["name"] = e.Name ? e.Name->text() : std::string();
    j["count"] = e.count;
    j["count_click"] = e.count_click;
    // What the checks of the duel's timing and of a boss's look need besides.
    j["anim"] = ani ? ani->currentStateName() : std::string();
    j["animTime"] = DumpFields::number(ani ? ani->normalizedTime() : 0.0f);
    j["scale"] = DumpFields::number(root ? root->transform().localScale().x : 1.0f);
    // False both when there is no flame and when it or an object above it is inactive.
    j["flame"] = flame && flame->gameObject()->activeInHierarchy();
    return j;
}

}  // namespace

void registerDuelDumpFields(DumpFields& fields) {
    fields.add("player", [] {
        CtrPlayerNew* p = player();
        // Both arms are spelled as ordered_json because the conditional needs one common type.
        return p ? ordered_json(std::string(StateNameText(p->curStateName()))) : ordered_json(nullptr);
    });
    fields.add("enemy", [] {
        CtrEnemyNew* e = enemy();
        return e ? enemyFields(*e) : ordered_json(nullptr);
    });
    fields.add("animSpeed", [] {
        CtrPlayerNew* p = player();
        // A player without an animator also gives null, so a script can tell it from a speed of 0.
        eng::Animator* ani = p ? p->ani.get() : nullptr;
        return ani ? DumpFields::number(ani->speed()) : ordered_json(nullptr);
    });
    fields.add("skills", [] {
        // Without a CtrSkill the three keys are still written, as 0, so the field keeps its shape.
        const CtrSkill* s = CtrSkill::exists() ? CtrSkill::instance() : nullptr;
        ordered_json j;
        j["tripleATK"] = s ? secondsLeft(s->_tripleATK) : DumpFields::number(0);
        j["tripleCoin"] = s ? secondsLeft(s->_tripleCoin) : DumpFields::number(0);
        j["tripleSpeed"] = s ? secondsLeft(s->_tripleSpeed) : DumpFields::number(0);
        return j;
    });
    // Taps counted toward the boss-fight report, which counts taps the duel ignores as well.
    fields.add("clickCountBoss", [] { return ordered_json(PlayerManager::instance().ClickCount_Boss); });
}
