/*
 * Reports the fans and skins collections as JSON for the script driver. Each field is null until
 * its model exists and is inited, and the models supply the saved data while the managers supply
 * what is on show. The functions are registered once and read the live objects at each dump.
 */
#include "app/driver/CollectionDump.h"

#include "app/driver/DumpFields.h"
#include "game/economy/InfoFans.h"
#include "game/economy/MgrFans.h"
#include "game/economy/MgrSkin.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

using nlohmann::ordered_json;

namespace {

ordered_json fans() {
    if (!ModelFans::exists() || !ModelFans::instance()->inited) return nullptr;
    const ModelFans& m = *ModelFans::instance();
    ordered_json list = ordered_json::array();
    for (const InfoFans* f : m.infos)
        list.push_back({{"id", f->id}, {"level", f->level}, {"unlocked", f->unlocked}, {"price", f->price},
                        {"rate", DumpFields::number(f->rate)}, {"cont", f->GetCont()}});
    ordered_json shown = ordered_json::array();
    // Without a manager `shown` stays an empty array, and slots with no animator are skipped, so
    // it can be shorter than `fans`.
    if (MgrFans::exists())
        for (const auto& w : MgrFans::instance()->fans_use)
            if (const eng::Animator* a = w.get()) shown.push_back({{"name", a->gameObject()->name()}, {"state", a->currentStateName()}});
    return {{"curPrice", m.curPrice}, {"lockedCount", m.lockedCount}, {"fans", list}, {"shown", shown}};
}

ordered_json skin() {
    if (!ModelSkin::exists() || !ModelSkin::instance()->inited) return nullptr;
    const ModelSkin& m = *ModelSkin::instance();
    ordered_json owned = ordered_json::array();
    // The keys of infos_locked are what goes out as `owned`.
    for (const auto& [id, s] : m.infos_locked) owned.push_back(id);
    ordered_json model = nullptr;
    if (MgrSkin::exists())
        if (const eng::Animator* a = MgrSkin::instance()->curAni.get()) model = a->gameObject()->name();
    // `current` is 0 when no skin is set, and `model` is null without a manager or animator.
    return {{"current", m.curSkin ? m.curSkin->id : 0}, {"owned", owned}, {"skinCount", m.skinCount}, {"model", model}};
}

}  // namespace

void registerCollectionDumpFields(DumpFields& fields) {
    fields.add("fans", fans);
    fields.add("skin", skin);
    // Records do not wait for `inited` as the fields do; without a model they answer with an empty
    // string, which still counts as an answer.
    fields.addRecord("Fans", [] { return ModelFans::exists() ? ModelFans::instance()->SaveData() : std::string(); });
    fields.addRecord("Skin", [] { return ModelSkin::exists() ? ModelSkin::instance()->SaveData() : std::string(); });
}
