/*
 * Registers three dump fields as closures that read the live coin manager, haptics counter and
 * sound pool whenever a dump calls them. Registering therefore needs none of those to exist yet.
 */
#include "app/driver/FeedbackDump.h"

#include "app/driver/DumpFields.h"
#include "game/audio/SoundPool.h"
#include "game/economy/MgrCoin.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/audio/Haptics.h"

void registerFeedbackDumpFields(DumpFields& fields) {
    // Each pickup showing or flying: its value in stored units and whether collection began.
    fields.add("pickups", [] {
        auto list = nlohmann::ordered_json::array();
        if (!MgrCoin::exists()) return list;
        for (auto& w : MgrCoin::instance()->coins) {
            CtrCoin* c = w.get();
            // Empty slots and inactive coins are left out, so the array can be shorter than the
            // manager's list.
            if (!c || !c->gameObject()->activeSelf()) continue;
            list.push_back({{"coin", c->Coin.SaveStr()}, {"collected", c->collected}});
        }
        return list;
    });
    fields.add("haptics", [] { return nlohmann::ordered_json(eng::Engine::current().haptics().count()); });
    fields.add("sounds", [] {
        auto list = nlohmann::ordered_json::array();
        // Without a pool the field is an empty array, not null.
        if (SoundPool* pool = SoundPool::existing())
            for (auto& name : pool->played()) list.push_back(name);
        return list;
    });
}
