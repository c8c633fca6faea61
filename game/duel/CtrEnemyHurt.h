#pragma once
#include "engine/scene/Component.h"

#include <string_view>

// The impact hook on each player model: the impact frame of its slap or KO hurts the current enemy.
class CtrEnemyHurt : public eng::ComponentOf<CtrEnemyHurt> {
public:
    std::string_view typeName() const override { return "CtrEnemyHurt"; }
    void awake() override;
    void Hit();
};
