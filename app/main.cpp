#include "engine/Engine.h"

int main() {
    eng::Engine engine;
    for (int i = 0; i < 10; ++i) engine.tick(1.0f / 60);
    return 0;
}
