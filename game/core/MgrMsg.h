#pragma once
#include "game/core/MsgEvent.h"

class BigInt;

// The static event hub: number changes on the HUD and advertising state, and
// the changes of the player's record that the duel and the sound follow.
class MgrMsg {
public:
    static inline MsgEvent<> AdInterstitialClose;
    static inline MsgEvent<> AdInterstitialShow;
    static inline MsgEvent<> AdInterstitialShowFaild;
    static inline MsgEvent<> AdRewardShowFaild;
    static inline MsgEvent<> AdRewardShow;
    static inline MsgEvent<> ADRewardedVideoAvailabilityChangedEvent;
    static inline MsgEvent<bool> AdRewardClose;                  // sucessed
    static inline MsgEvent<const BigInt&, bool> ChangeCoin;      // coin, add
    static inline MsgEvent<int, bool> ChangeDiamond;             // diamond, add
    static inline MsgEvent<> ChangeKillCount_Boss;
    static inline MsgEvent<> ChangeKillCount;
    static inline MsgEvent<> CreatBoss;
    static inline MsgEvent<> UpdataUI;
    static inline MsgEvent<> HpLevelUp;        // after HP gained a bought level
    static inline MsgEvent<> LevelUp_Boss;     // after a boss win began the next stage
    static inline MsgEvent<> ChangeName;       // after the player's name changed
    static inline MsgEvent<bool> ChangeMusic;  // isMusic, after the setting changed
    static inline MsgEvent<> KillCounted;      // a kill counted toward the level, before ChangeKillCount
    static inline MsgEvent<> PlayerLevelUp;    // after the player's level rose
    static inline MsgEvent<int> PremiumsTapped;  // kind: the bonus star was tapped, its offer opens
    static inline MsgEvent<> RebirthReset;       // in a rebirth: the record and the map reset, the enemies not yet
};
