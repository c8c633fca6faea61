/*
 * Moves the records of PlayerData, ModelSkin and ModelFans as text into the engine's preference
 * store. The frame update, a loss of focus, a pause and quitting all lead to the full save, which
 * restarts the autosave timer, sets the records one after another and flushes once at the end.
 * Reading goes straight to the store, with nothing cached here.
 */
#include "game/data/CtrPersistence.h"

#include "game/boot/Main.h"
#include "game/data/PlayerData.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/io/Prefs.h"

namespace {

eng::Prefs& store() { return eng::Engine::current().prefs(); }

}  // namespace

CtrPersistence* CtrPersistence::GetInstance() {
    return eng::Engine::current().scene().singleOn<CtrPersistence>("CtrPersistence");
}

void CtrPersistence::save(std::string_view key) {
    if (key == playerKey) return SavePlayerData();
    if (key == GuideKey) return SaveGuideData();
    if (key == SkinKey) return SaveSkinData();
    if (key == FansKey) return SaveFansData();
    if (key == nameKey) return Savename();
    // Restarted by every full save, whatever triggered it, so the next autosave comes a whole
    // interval later. Saving a single record leaves the timer alone.
    sinceSave_ = 0;
    SavePlayerData();
    SaveGuideData();
    SaveSkinData();
    SaveFansData();
    Savename();
    store().flush();
}

void CtrPersistence::SavePlayerData() { store().setString(playerKey, PlayerData::instance().SaveData()); }

void CtrPersistence::SaveGuideData() { store().setString(GuideKey, PlayerData::instance().SaveGuidData()); }

// A model that has not read its record yet has nothing of its own to write.
void CtrPersistence::SaveSkinData() {
    if (ModelSkin::exists() && ModelSkin::instance()->inited) store().setString(SkinKey, ModelSkin::instance()->SaveData());
}

void CtrPersistence::SaveFansData() {
    if (ModelFans::exists() && ModelFans::instance()->inited) store().setString(FansKey, ModelFans::instance()->SaveData());
}

void CtrPersistence::Savename() { store().setString(nameKey, PlayerData::instance().SaveName()); }

std::string CtrPersistence::GetStr(std::string_view key) { return store().getString(key); }

int CtrPersistence::GetInt(std::string_view key) { return store().getInt(key); }

float CtrPersistence::GetFloat(std::string_view key) { return store().getFloat(key); }

bool CtrPersistence::HasKey(std::string_view key) { return store().hasKey(key); }

void CtrPersistence::setAutosaveInterval(float seconds) {
    autosaveInterval_ = seconds;
    // The interval is static and would carry over into the next engine without this hook.
    eng::Engine::current().addResetHook(&autosaveInterval_, [] { autosaveInterval_ = kAutosaveSeconds; });
}

void CtrPersistence::update() {
    if (!Main::inited || autosaveInterval_ <= 0) return;
    // Unscaled time keeps the autosave running at its usual pace when the game's time is slowed or
    // stopped.
    sinceSave_ += eng::Engine::current().time().unscaledDeltaTime();
    if (sinceSave_ >= autosaveInterval_) save("");
}

void CtrPersistence::onApplicationFocus(bool focus) {
    if (!focus && Main::inited) save("");
}

void CtrPersistence::onApplicationPause(bool paused) {
    if (paused && Main::inited) save("");
}

void CtrPersistence::onApplicationQuit() { save(""); }
