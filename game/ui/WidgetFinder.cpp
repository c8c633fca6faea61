/*
 * Resolves paths under one root, logging what is missing, and writes to weakly held widgets, where
 * one that is gone turns the write into nothing.
 */
#include "game/ui/WidgetFinder.h"

#include <algorithm>
#include <cmath>

#include "game/core/FindOrLog.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

eng::GameObject* WidgetFinder::object(std::string_view path) const { return FindOrLog::under(root_, owner_, path); }

void WidgetFinder::missingWidget(std::string_view path) const {
    eng::Log::errorf("{}: \"{}\" has no widget of the kind looked for", owner_, path);
}

void WidgetFinder::setText(const eng::Weak<eng::Text>& t, std::string_view s) {
    if (eng::Text* text = t.get()) text->setText(s);
}

void WidgetFinder::setFill(const eng::Weak<eng::Image>& i, float amount, float notANumber) {
    // Not a number has to be caught first, since clamp would pass it through: 0/0 gives
    // notANumber, 2.5 gives 1 and -1 gives 0.
    if (eng::Image* image = i.get())
        image->setFillAmount(std::isnan(amount) ? notANumber : std::clamp(amount, 0.0f, 1.0f));
}

void WidgetFinder::show(const eng::Weak<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->setActive(on);
}
