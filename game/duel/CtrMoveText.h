#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace eng {
class Text;
}

// One floating damage number: rises from local y 3 to 6 over a second, then hides.
// Numbers of one fighter that rise together keep apart: the rise slows as it
// ends, so a later number would catch up with an earlier one above it; it
// takes a lane beside it instead.
class CtrMoveText : public eng::ComponentOf<CtrMoveText> {
public:
    eng::Weak<eng::Text> text;
    // Picked for a number that has not shown yet; keeps a second hit in the
    // same moment from taking it too.
    bool pending = false;

    void Init();
    void Show(std::string_view value);
    // Fades the number as it nears the display's bars (see LabelBand).
    void Fade();
    // Neither shown nor waiting to be.
    bool isFree() const;

private:
    // The lane (local x) where a number starting now stays clear of its rising siblings.
    float freeLane(double now) const;
    double shownAt_ = 0;
};
