/*
 * Turns upgrade records into strings and writes them to an upgrade button. Each Line::of overload
 * formats one record type, big numbers through ToString and rates through percent, and show copies
 * the resulting Line into the widgets, putting "LV " before the level.
 */
#include "game/ui/AtrTexts.h"

#include "game/data/Atk.h"
#include "game/data/CTR.h"
#include "game/data/CTR_DMG.h"
#include "game/data/Hp.h"
#include "game/data/NumberText.h"
#include "engine/ui/Text.h"

namespace {

std::string percent(float rate) { return NumberText::percent(rate); }

// A widget that was not found or no longer exists is skipped, so a partly filled AtrTexts can
// still be shown.
void setText(const eng::Weak<eng::Text>& t, const std::string& s) {
    if (eng::Text* text = t.get()) text->setText(s);
}

}  // namespace

AtrTexts::Line AtrTexts::Line::of(const Hp& r) {
    return {r.level, r.hp.ToString(), r.price.ToString(), "(+" + r.adaugmenter.ToString() + ")"};
}

AtrTexts::Line AtrTexts::Line::of(const Atk& r, const BigInt& shown) {
    return {r.level, shown.ToString(), r.price.ToString(), "(+" + r.adaugmenter.ToString() + ")"};
}

AtrTexts::Line AtrTexts::Line::of(const CTR& r) {
    return {r.level, percent(r._ctr), r.price.ToString(), "(+" + percent(r.adaugmenter) + ")"};
}

AtrTexts::Line AtrTexts::Line::of(const CTR_DMG& r) {
    return {r.level, percent(r._CtrDmg), r.price.ToString(), "(+" + percent(r.adaugmenter) + ")"};
}

void AtrTexts::show(const Line& line) const {
    setText(level, "LV " + std::to_string(line.level));
    setText(content, line.content);
    setText(price, line.price);
    setText(adaugmenter, line.augmenter);
}
