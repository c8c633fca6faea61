/*
 * Takes fill as given instead of working it out from cur and max, so bar and text may differ.
 */
#include "game/duel/HpBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WriteHpBar(eng::Image* bar, eng::Text* text, const BigInt& cur, const BigInt& max, float fill) {
    if (bar) bar->setFillAmount(fill);
    if (text) text->setText(cur.ToString() + "/" + max.ToString());
}
