#pragma once
#include "app/sim/SimPolicy.h"

// What the bot presses, by path, and which habit presses it. Each time the bot
// looks at the screen it takes the first row that is shown, interactable and
// wanted; rows with a price compete instead, and the cheapest one wins.
// A new screen of the game is one more row here.
struct BotButton {
    const char* path;
    SimPolicy::Habit habit;
    // Upgrades: the child showing the price, and the grey twin shown in the
    // button's place while the coins do not reach it.
    const char* price = nullptr;
    const char* greyTwin = nullptr;
};

inline constexpr BotButton kBotButtons[] = {
    // Rewards: the advertised one first, for a player who takes those.
    {"UIRoot/PopRoot/PopWin/Bg/Get_ADBtn", SimPolicy::Ads},
    {"UIRoot/PopRoot/PopWin/Bg/ExitBtn", SimPolicy::Claim},
    {"UIRoot/PopRoot/PopDied/Bg/Get_ADBtn", SimPolicy::Ads},
    {"UIRoot/PopRoot/PopDied/Bg/ExitBtn", SimPolicy::Claim},
    {"UIRoot/PopRoot/PoplevelUp/Bg/Get_ADBtn", SimPolicy::Ads},
    {"UIRoot/PopRoot/PoplevelUp/Bg/LoseBtn", SimPolicy::Claim},
    {"UIRoot/PopRoot/PopPremiums/Bg/Get_ADBtn", SimPolicy::Ads},
    {"UIRoot/PopRoot/PopPremiums/Bg/LoseBtn", SimPolicy::Claim},
    // Back into a boss fight that was lost.
    {"UIRoot/Panel/Top/title/BossBtn", SimPolicy::Fight},
    // The four upgrades on the HUD.
    {"UIRoot/Panel/Bottom/HP_Btn", SimPolicy::Buy, "UIRoot/Panel/Bottom/HP_Btn/price",
     "UIRoot/Panel/Bottom/HP_Btn_gray"},
    {"UIRoot/Panel/Bottom/ATK_Btn", SimPolicy::Buy, "UIRoot/Panel/Bottom/ATK_Btn/price",
     "UIRoot/Panel/Bottom/ATK_Btn_gray"},
    {"UIRoot/Panel/Bottom/CTR_Btn", SimPolicy::Buy, "UIRoot/Panel/Bottom/CTR_Btn/price",
     "UIRoot/Panel/Bottom/CTR_Btn_gray"},
    {"UIRoot/Panel/Bottom/CTR_DMG_Btn", SimPolicy::Buy, "UIRoot/Panel/Bottom/CTR_DMG_Btn/price",
     "UIRoot/Panel/Bottom/CTR_DMG_Btn_gray"},
};
