#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/math/Vec3.h"

#include <functional>
#include <vector>

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// An interface coin burst: coin images spring out to their out points, then
// stream one after another to the end point (the HUD's coin counter). Runs on
// real time so that it plays while a popup holds the game.
class SpawnCoin : public eng::ComponentOf<SpawnCoin> {
public:
    std::vector<eng::Weak<eng::Image>> coinsImg;
    std::vector<eng::Vec3> initV3;
    std::vector<eng::Weak<eng::GameObject>> outTf;
    std::vector<eng::Vec3> outV3s;
    eng::Vec3 endPos;
    int index = 0;
    int endFlyIndex = 0;
    std::function<void()> everyOneBack;
    std::function<void()> flyEndBack;

    // Reads the coin images under the child "SpawnCoin" and the out points under "SpawnCoin/OutPoslist".
    void Init();
    void Show(eng::Vec3 startPosTmp, eng::Vec3 endPosTmp, std::function<void()> everyOneEndBack = {},
              std::function<void()> flyEndBack = {});
    // First leg: out to `pos`.
    void StartFlay(eng::GameObject* tf, eng::Vec3 pos);
    // Second leg: on to the end point, 0.02 s after the coin before it.
    void FlayEndPos(eng::GameObject* tf);

private:
    void arrived(eng::GameObject* tf);
};
