/*
 * Draws one city row from freshly fetched city data. Init finds the widgets once and passes to
 * UpdateUI, which stores the id and calls Show; later showings call Show alone and rely on that
 * stored id.
 */
#include "game/ui/PopMapItem.h"

#include "game/economy/MgrMap.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PopMapItem::Init(int id) {
    const WidgetFinder f(*gameObject(), "PopMapItem");
    Unlocked = f.widget<eng::Image>("Unlocked");
    locked = f.widget<eng::Image>("locked");
    lockImage = f.object("lock");
    cup = f.widget<eng::Text>("cup");
    rate = f.widget<eng::Text>("rate");
    UpdateUI(id);
}

void PopMapItem::UpdateUI(int id) {
    this->id = id;
    Show();
}

void PopMapItem::Show() {
    // Built again at every showing: a new season renames every city.
    info = MgrMap::instance()->GetInfoMapForId(id);
    info->CheckLocked();
    // Read only after CheckLocked(). The two flags are opposites: a true islock means an open
    // city, so it is negated here.
    islocked = !info->islock;
    WidgetFinder::show(locked, islocked);
    WidgetFinder::show(lockImage, islocked);
    if (eng::Image* i = Unlocked.get()) i->setSpritePath("Map/unlocked/" + info->spriteId);
    if (eng::Image* i = locked.get()) i->setSpritePath("Map/locked/" + info->spriteId);
    WidgetFinder::setText(cup, info->name);
    WidgetFinder::setText(rate, info->rateStr);
}
