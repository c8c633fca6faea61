#pragma once
#include "game/core/SingleMono.h"
#include "engine/tween/Tweens.h"
#include "engine/math/Vec3.h"

#include <array>

namespace eng {
class GameObject;
}

// Moves the main camera for a knock-out: the sweep that closes in on the desk
// while the finishing slap is frozen, the reset with a shake afterwards, and
// the view of the beaten fighter's flight from "pos_camer_boss".
// In the normal view the camera sits on the anchor "pos_Camer".
class CtrCamer : public SingleMono<CtrCamer> {
public:
    eng::Weak<eng::GameObject> pos_Camer;
    eng::Weak<eng::GameObject> pos_Camer_pop;
    eng::Weak<eng::GameObject> pos_camer_boss;
    // The sweep, in world space.
    static constexpr std::array<eng::Vec3, 8> pathPoints{{{22.77497f, 14.54733f, 6.251411f},
                                                          {20.21804f, 13.00493f, 10.97451f},
                                                          {17.14895f, 10.57084f, 13.59512f},
                                                          {14.46636f, 8.689724f, 13.81031f},
                                                          {10.32921f, 6.435154f, 12.59097f},
                                                          {6.955025f, 5.125488f, 10.86932f},
                                                          {3.319766f, 4.212215f, 7.53756f},
                                                          {0.68f, 3.63f, 3.56f}}};
    // The point the camera faces all through the sweep.
    static constexpr eng::Vec3 lookAtPoint{5, 5, 0};
    eng::TweenRef tweener;

    void Init(std::function<void()> initComplete) override;
    // Starts the two-second sweep; the caller sets what runs when it ends.
    eng::TweenRef ShowKoBoss();
    // The reset after a knock-out kill. The sequence is returned empty, so the
    // caller's completion runs in the next tween phase; the enemy's backing-off
    // move joins it at the end of the shake only if it is still open then.
    // A flight begun by then keeps its view: the shake's end leaves it be.
    eng::TweenSequence ResetCamera();
    // Back to the normal view.
    void restCamera();
    // The knocked-out flight comes too near the normal view: the camera
    // watches it from its own anchor, and is back in the normal view after.
    void ShowFly();
    void EndFly();

private:
    eng::Routine Shake();
    bool watchingFly() const;
};
