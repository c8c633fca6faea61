#pragma once

// The tutorial's steps as the "Guide" record keeps them; each is named for
// what the player is asked to do while it lasts.
namespace guidestep {
enum Step : int {
    kTapFoe = 0,         // tap to slap the first opponent
    kTapCoins = 1,       // tap five of the coins it dropped
    kFirstUpgrade = 2,   // buy an upgrade on the tutorial's bar
    kLevelUp = 3,        // take the first level-up reward
    kName = 4,           // enter a name
    kPremiums = 5,       // take a bonus offer
    kFansOffer = 6,      // open the fans once they are offered
    kFansWin = 7,        // win a fan
    kSkinOffer = 8,      // close the fans; open the skins once they are offered
    kSkinBuy = 9,        // buy a skin
    kMapOffer = 10,      // close the skins; the map is offered from the third boss on
    kMapOpen = 11,       // open the map
    kMapClose = 12,      // close the map
    kRebirthOffer = 13,  // rebirth is offered above level 14
    kRebirthOpen = 14,   // open rebirth
    kRebirthTake = 15,   // take the tutorial's rebirth
    kDone = 16,          // the tutorial is over
};
}  // namespace guidestep
