#pragma once
#include "app/sim/SimPolicy.h"

#include <array>

// What the bot presses, by path, and which habit presses it. Each time the bot
// looks at the screen it tries the rows in order and presses the first one that
// is shown, interactable, wanted and within reach; the rows of a `Cheapest`
// kind are tried as one, cheapest first. A new screen of the game is a few more rows here.
struct BotButton {
    enum class Kind {
        Press,     // whenever it is usable
        Cheapest,  // the cheapest usable one of its kind first; `price` shows the price
        Visit,     // opens a screen once every SimBot::kVisitFrames, to see what it offers
        Leave,     // closes a screen: when nothing else on it is usable, or the visit is over
    };

    const char* path;
    SimPolicy::Habit habit;
    Kind kind = Kind::Press;
    // Rows of a list: "{}" in the paths stands for 0, 1 ... count - 1.
    int count = 0;
    const char* price = nullptr;
    // Shown in the button's place while it cannot be used (the coins do not reach it).
    const char* greyTwin = nullptr;
    // Price bars that must be full: the player has what it costs.
    std::array<const char*, 2> full{};
    // A thing in the world, tapped where the camera shows it, rather than a UI widget.
    bool world = false;
};

inline constexpr BotButton kBotButtons[] = {
    // Rewards: the advertised one first, for a player who takes those.
    {.path = "UIRoot/PopRoot/PopWin/Bg/Get_ADBtn", .habit = SimPolicy::Ads},
    {.path = "UIRoot/PopRoot/PopWin/Bg/ExitBtn", .habit = SimPolicy::Claim},
    {.path = "UIRoot/PopRoot/PopDied/Bg/Get_ADBtn", .habit = SimPolicy::Ads},
    {.path = "UIRoot/PopRoot/PopDied/Bg/ExitBtn", .habit = SimPolicy::Claim},
    {.path = "UIRoot/PopRoot/PoplevelUp/Bg/Get_ADBtn", .habit = SimPolicy::Ads},
    {.path = "UIRoot/PopRoot/PoplevelUp/Bg/LoseBtn", .habit = SimPolicy::Claim},
    {.path = "UIRoot/PopRoot/PopPremiums/Bg/Get_ADBtn", .habit = SimPolicy::Ads},
    {.path = "UIRoot/PopRoot/PopPremiums/Bg/LoseBtn", .habit = SimPolicy::Claim},
    {.path = "UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn", .habit = SimPolicy::Ads},
    {.path = "UIRoot/PopRoot/PopRebirth/BG/Back", .habit = SimPolicy::Ads, .kind = BotButton::Kind::Leave},
    // The bonus star, whose tap opens an offer.
    {.path = "Root/PremiumsRoot/star", .habit = SimPolicy::Tap, .world = true},
    // The level reward, once the level bar is full (it then gives way to the button).
    {.path = "UIRoot/Panel/Top/LevelUp_Btn", .habit = SimPolicy::Claim, .greyTwin = "UIRoot/Panel/Top/fillBg"},
    // Fans: win a new one, then level those won.
    {.path = "UIRoot/PopRoot/PopFans/BG/UnlockBtn",
     .habit = SimPolicy::Buy,
     .full = {"UIRoot/PopRoot/PopFans/BG/UnlockBtn/fillBG/Diamond"}},
    {.path = "UIRoot/PopRoot/PopFans/BG/Scroll View/Viewport/Content/{}",
     .habit = SimPolicy::Buy,
     .count = 4,
     .full = {"UIRoot/PopRoot/PopFans/BG/Scroll View/Viewport/Content/{}/levelUpBtn/Diamond"}},
    {.path = "UIRoot/PopRoot/PopFans/BG/Back", .habit = SimPolicy::Buy, .kind = BotButton::Kind::Leave},
    // Skins: buying one puts it on.
    {.path = "UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/{}/LockBtn",
     .habit = SimPolicy::Buy,
     .count = 12,
     .full = {"UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/{}/LockBtn/Coin",
              "UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/{}/LockBtn/Diamond"}},
    {.path = "UIRoot/PopRoot/PopSkin/BG/Back", .habit = SimPolicy::Buy, .kind = BotButton::Kind::Leave},
    // Back into a boss fight that was lost.
    {.path = "UIRoot/Panel/Top/title/BossBtn", .habit = SimPolicy::Fight},
    // The four upgrades on the HUD.
    {.path = "UIRoot/Panel/Bottom/HP_Btn",
     .habit = SimPolicy::Buy,
     .kind = BotButton::Kind::Cheapest,
     .price = "UIRoot/Panel/Bottom/HP_Btn/price",
     .greyTwin = "UIRoot/Panel/Bottom/HP_Btn_gray"},
    {.path = "UIRoot/Panel/Bottom/ATK_Btn",
     .habit = SimPolicy::Buy,
     .kind = BotButton::Kind::Cheapest,
     .price = "UIRoot/Panel/Bottom/ATK_Btn/price",
     .greyTwin = "UIRoot/Panel/Bottom/ATK_Btn_gray"},
    {.path = "UIRoot/Panel/Bottom/CTR_Btn",
     .habit = SimPolicy::Buy,
     .kind = BotButton::Kind::Cheapest,
     .price = "UIRoot/Panel/Bottom/CTR_Btn/price",
     .greyTwin = "UIRoot/Panel/Bottom/CTR_Btn_gray"},
    {.path = "UIRoot/Panel/Bottom/CTR_DMG_Btn",
     .habit = SimPolicy::Buy,
     .kind = BotButton::Kind::Cheapest,
     .price = "UIRoot/Panel/Bottom/CTR_DMG_Btn/price",
     .greyTwin = "UIRoot/Panel/Bottom/CTR_DMG_Btn_gray"},
    // The screens that sell with diamonds and coins, and the rebirth (a watched
    // advertisement), looked into now and then.
    {.path = "UIRoot/Panel/Top/fansBtn", .habit = SimPolicy::Buy, .kind = BotButton::Kind::Visit},
    {.path = "UIRoot/Panel/Top/skinBtn", .habit = SimPolicy::Buy, .kind = BotButton::Kind::Visit},
    {.path = "UIRoot/Panel/Top/RebirthBtn", .habit = SimPolicy::Ads, .kind = BotButton::Kind::Visit},
};
