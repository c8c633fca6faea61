#include "game/boot/Main.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundPool.h"
#include "game/core/FindOrLog.h"
#include "game/core/MgrMsg.h"
#include "game/core/SingleBase.h"
#include "game/data/CtrPersistence.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrCamer.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEffect.h"
#include "game/duel/MgrMoveText.h"
#include "game/economy/CtrFlags.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/MgrFans.h"
#include "game/economy/MgrMap.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"
#include "game/economy/Premiums.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopDied.h"
#include "game/ui/PopFans.h"
#include "game/ui/PopLevelUp.h"
#include "game/ui/PopMap.h"
#include "game/ui/PopName.h"
#include "game/ui/PopPremiums.h"
#include "game/ui/PopRebirth.h"
#include "game/ui/PopSetting.h"
#include "game/ui/PopSkin.h"
#include "game/ui/PopWin.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/services/AdMgr.h"
#include "game/services/AnalyticsMgr.h"

#include <string>

bool Main::inited = false;

void Main::start() {
    engine().addResetHook(&Main::inited, [] { Main::inited = false; });
    StartUp();
}

// Steps of managers that are not in the game yet are left out; the order of
// the others stays as it is.
void Main::StartUp() {
    auto& engine = this->engine();
    // 1. The boot object outlives scene loads.
    engine.scene().markPersistent(gameObject());
    // 2. Analytics.
    AnalyticsMgr::instance().Init();
    // 3. Advertising: environment, banner, first loads.
    AdMgr::Instance().Init();
    // 4. The store's access layer and save triggers.
    CtrPersistence::instance()->Init();
    // 5. The player's records.
    PlayerData::instance().Init();
    // 6. Opponent names and flags.
    CtrFlags::instance()->Init(nullptr);
    // 7. The skins: the table, the owned ones and the worn one.
    ModelSkin::instance()->Init(nullptr);
    // 8. The fans won and their levels.
    ModelFans::instance()->Init(nullptr);
    // 9. The duel: boosts, the player's fighter and the first opponent.
    GameCtr::instance()->Init(nullptr);
    // 10. The fan figures around the duel.
    MgrFans::instance()->Init(nullptr);
    // 11. The HUD; it sets itself up before its first frame, after this sequence.
    if (eng::GameObject* panel = FindOrLog::scene("Main", "UIRoot/Panel")) panel->addComponent<MainUI>();
    // 12. Popups and the loading panel.
    MgrUI::instance()->Init(nullptr);
    MgrUI::instance()->addPopupClass<PopFans>();
    MgrUI::instance()->addPopupClass<PopSkin>();
    MgrUI::instance()->addPopupClass<PopMap>();
    MgrUI::instance()->addPopupClass<PopWin>();
    MgrUI::instance()->addPopupClass<PopDied>();
    MgrUI::instance()->addPopupClass<PopLevelUp>();
    MgrUI::instance()->addPopupClass<PopPremiums>();
    MgrUI::instance()->addPopupClass<PopRebirth>();
    MgrUI::instance()->addPopupClass<PopSetting>();
    MgrUI::instance()->addPopupClass<PopName>();
    // The bonus star opens its offer through the hub: the economy knows no popup.
    MgrMsg::PremiumsTapped.add([](int kind) { MgrUI::instance()->showPopup<PopPremiums>(true, std::to_string(kind)); });
    // 13. The bonus star.
    Premiums::instance()->Init(nullptr);
    // 14. The knock-out camera.
    CtrCamer::instance()->Init(nullptr);
    // 15. The tutorial.
    CtrGuide::instance()->Init(nullptr);
    // 16-17. Sound.
    SoundPool::instance()->Init();
    AudioManager::instance().Init();
    // 18. Coin pickups.
    MgrCoin::instance()->Init(nullptr);
    // 19. The map scenes and the city backdrop.
    MgrMap::instance()->Init(nullptr);
    // 20-21. Floating numbers and effects.
    MgrMoveText::instance()->Init(nullptr);
    MgrEffect::instance()->Init(nullptr);
    // 22-24. Running.
    inited = true;
    engine.time().setTimeScale(PlayerManager::instance().TimeScale());
    engine.time().setTargetFrameRate(60);
    eng::Log::info("Main: start-up finished");
}

void Main::update() {
    auto& engine = this->engine();
    if (inited) SingleBase::BaseUpdate();
    if (engine.input().keyDown(eng::Key::Back)) {
        AdMgr::Instance().LevelEnd(PlayerData::instance().level, false);
        engine.requestQuit();
    }
}
