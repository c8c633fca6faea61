#pragma once
#include "engine/scene/Object.h"

#include <string>

namespace eng {
class Image;
class Text;
}  // namespace eng

class BigInt;
class Hp;
class Atk;
class CTR;
class CTR_DMG;

// The four texts and the level fill of an upgrade button ("level", "content",
// "augmenter", "price" and "levelFill/Fill" under it): the HUD's four, their
// grey twins and the tutorial's bar, which has no fills.
struct AtrTexts {
    // What one attribute's button says.
    struct Line {
        int level = 0;
        std::string content, price, augmenter;

        static Line of(const Hp& r);
        // `shown`: the attack the button names, the record's own or the player's with its bonuses.
        static Line of(const Atk& r, const BigInt& shown);
        static Line of(const CTR& r);
        static Line of(const CTR_DMG& r);
    };

    eng::Weak<eng::Text> level;
    eng::Weak<eng::Text> content;
    eng::Weak<eng::Text> adaugmenter;
    eng::Weak<eng::Text> price;
    eng::Weak<eng::Image> fill;

    // Writes the four texts ("LV " and the level first); the fill is the owner's.
    void show(const Line& line) const;
};
