#pragma once
#include "engine/scene/Component.h"

// The boot component of the main scene: brings every manager up once, in a
// fixed order, then drives the managers' update loop and the back key.
class Main : public eng::ComponentOf<Main> {
public:
    // False until the start-up sequence has run to its end.
    static bool inited;

    std::string_view typeName() const override { return "Main"; }
    void start() override;
    void update() override;

private:
    void StartUp();
};
