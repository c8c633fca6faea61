#pragma once
#include "engine/scene/Component.h"

#include <string_view>

// The impact hook on each enemy model: the impact frame of its slap hurts the player.
class CtrPlayerHurt : public eng::ComponentOf<CtrPlayerHurt> {
public:
    std::string_view typeName() const override { return "CtrPlayerHurt"; }
    void awake() override;
    void Hit();
};
