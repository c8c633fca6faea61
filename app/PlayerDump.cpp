/*
 * Registers callbacks that read the player's data through the singleton when a dump or record is
 * asked for, so the values are those of that moment and not of registration. Big amounts go out as
 * text, the other numbers as JSON numbers, and records as the text their save methods return.
 */
#include "app/PlayerDump.h"

#include "app/DumpFields.h"
#include "game/data/PlayerData.h"

namespace {

PlayerData& data() { return PlayerData::instance(); }

// Amounts as the plain decimal text of the stored integer, as records keep them.
nlohmann::ordered_json amount(const BigInt& v) { return v.SaveStr(); }

}  // namespace

// Has to run after DumpFields::reset(), which would drop these entries; registerGameFields() keeps
// that order.
void PlayerDump::Register() {
    DumpFields::add("coins", [] { return amount(data().Money_Coin); });
    DumpFields::add("levelUpCoins", [] { return amount(data().LevelUpCoins); });
    DumpFields::add("diamonds", [] { return nlohmann::ordered_json(data().Money_Diamond); });
    DumpFields::add("level", [] { return nlohmann::ordered_json(data().level); });
    DumpFields::add("levelBoss", [] { return nlohmann::ordered_json(data().level_boss); });
    DumpFields::add("curKillCount", [] { return nlohmann::ordered_json(data().CurKillCount); });
    DumpFields::add("curKillCountBoss", [] { return nlohmann::ordered_json(data().CurKillCount_boss); });
    DumpFields::add("curHp", [] { return amount(data().CurHp); });
    DumpFields::add("rebirthCount", [] { return nlohmann::ordered_json(data().rebirthCount); });
    DumpFields::addRecord("Player", [] { return data().SaveData(); });
    DumpFields::addRecord("Guide", [] { return data().SaveGuidData(); });
    DumpFields::addRecord("name", [] { return data().SaveName(); });
}
