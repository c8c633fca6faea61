#pragma once
#include "game/core/SingleMono.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

#include <array>
#include <vector>

namespace eng {
class GameObject;
}

// The bonus star: shown every 70 s of game time (once the tutorial is past its
// star step), gone again after 20 s untapped; a tap opens a bonus offer whose
// kind never repeats the last one. Nothing of it is saved.
class Premiums : public SingleMono<Premiums> {
public:
    static constexpr float kShowAfter = 70;  // seconds of game time
    static constexpr float kStay = 20;
    static constexpr int kLooks = 5;

    eng::Weak<eng::GameObject> premiumstr;        // "Root/PremiumsRoot/star"
    std::vector<eng::Weak<eng::GameObject>> pres;  // its looks: every child but the last
    eng::Weak<eng::GameObject> premiums;           // the look shown now
    float timer = 0;
    bool canShow = true;  // no star pending
    static constexpr std::array<int, 5> probability{23, 23, 23, 23, 8};
    static constexpr std::array<int, 5> indexs_Id{0, 1, 2, 3, 4};
    int lastIndex = -1;
    std::vector<int> probability_use, indexs_use, indexs;

    void Init(std::function<void()> initComplete) override;
    void DoUpdate100(float deltaTime) override;
    void show();
    // The star was tapped.
    void ShowUI();
    // A weighted draw of an offer kind, never `lastIndex`.
    int GetRandom();

    bool shown() const;

private:
    eng::Routine ShowPre();
    void hide();

    eng::RoutineId showPre_{};
};
