/*
 * Publishes the player's live numbers as dump fields and the save data as records, fetched anew on
 * each call. BigInt amounts go out as text, which keeps digits that a JSON reader could lose in a
 * large number.
 */
#include "app/driver/PlayerDump.h"

#include "app/driver/DumpFields.h"
#include "game/data/PlayerData.h"

namespace {

PlayerData& data() { return PlayerData::instance(); }

// Amounts as the plain decimal text of the stored integer, as records keep them.
nlohmann::ordered_json amount(const BigInt& v) { return v.SaveStr(); }

}  // namespace

void registerPlayerDumpFields(DumpFields& fields) {
    fields.add("coins", [] { return amount(data().Money_Coin); });
    fields.add("levelUpCoins", [] { return amount(data().LevelUpCoins); });
    fields.add("diamonds", [] { return nlohmann::ordered_json(data().Money_Diamond); });
    fields.add("level", [] { return nlohmann::ordered_json(data().level); });
    fields.add("levelBoss", [] { return nlohmann::ordered_json(data().level_boss); });
    fields.add("curKillCount", [] { return nlohmann::ordered_json(data().CurKillCount); });
    fields.add("curKillCountBoss", [] { return nlohmann::ordered_json(data().CurKillCount_boss); });
    fields.add("curHp", [] { return amount(data().CurHp); });
    fields.add("rebirthCount", [] { return nlohmann::ordered_json(data().rebirthCount); });
    // Each name here is also the key the record command looks up in the store, so memory and
    // stored line up only if it matches the saved key.
    fields.addRecord("Player", [] { return data().SaveData(); });
    fields.addRecord("Guide", [] { return data().SaveGuidData(); });
    fields.addRecord("name", [] { return data().SaveName(); });
}
