#pragma once
#include "game/data/BigInt.h"
#include "game/duel/LabelBand.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenRef.h"
#include "engine/ui/Rect.h"

#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// One coin pickup on the floor. Child 0 is the coin with its tap collider,
// child 1 the value label. Collected by a tap or by itself; pays when its
// flight out of view ends, unless a rebirth came in between.
class CtrCoin : public eng::ComponentOf<CtrCoin> {
public:
    BigInt Coin;
    bool collected = false;
    eng::Weak<eng::Text> text;
    eng::Weak<eng::GameObject> coinObj;
    int rebirthCount = 0;

    CtrCoin() = default;
    // A copy is set up afresh by Init; it shares no flight with the original.
    CtrCoin(const CtrCoin& o) : eng::ComponentOf<CtrCoin>(o) {}

    void Init();
    // Lands the pickup worth `coin` and arms its self-collection.
    void Show(const BigInt& coin);
    // Once per showing.
    void Collect();
    // Whether its value label is rising from a collection made in the last `seconds`, drawn near `drawn`.
    // `placed` keeps where its label is for the next question (the caller's, one for each pickup).
    bool labelJoins(const eng::Rect& drawn, float seconds, LabelBand::Placed& placed) const;
    // Adds `coin` to the rising label's total: pickups collected together read as one sum.
    void addToLabel(const BigInt& coin);

private:
    eng::Routine CollectAuto();
    eng::Routine CollectAutoOnGuide();
    // Keeps the rising label off the display's bars (see LabelBand).
    eng::Routine FadeLabel();
    void writeLabel(const BigInt& total);
    // Cuts short a flight left over from before a rebirth, so a reused pickup carries one value.
    void stopFlight();

    eng::TweenRef labelTween_;
    eng::TweenRef flyTween_;
    std::string label_;  // the value label's text, its room kept from one showing to the next
    BigInt labelTotal_;  // what the rising label shows: this pickup's value and those joined to it
    double labelSince_ = 0;  // the game time the label started rising
};
