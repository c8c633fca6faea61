#pragma once
#include "game/data/BigInt.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// Writes a fighter's HP bar: "cur/max" into its text and `fill` into its
// picture. Either widget may be missing.
void WriteHpBar(eng::Image* bar, eng::Text* text, const BigInt& cur, const BigInt& max, float fill);
