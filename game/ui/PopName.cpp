/*
 * Takes the player's name from a text field and moves the tutorial on. Init connects the end of an
 * edit to End, which closes the popup, sets the name and raises the step before CtrGuide shows it.
 */
#include "game/ui/PopName.h"

#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/Log.h"
#include "engine/ui/InputField.h"

void PopName::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopName");
    name = f.widget<eng::InputField>("Bg/InputField");
    if (eng::InputField* field = name.get()) WidgetFinder::listen(field->onEndEdit(), this, &PopName::End);
}

void PopName::End(const std::string& text) {
    // An edit cut short by another popup covering this one names nobody.
    if (!visable) return;
    MgrUI::instance()->showPopup<PopName>(false);
    // Only an empty text becomes the default name; one made of spaces is passed on as typed.
    const std::string n = text.empty() ? std::string(PlayerData::defaulName) : text;
    PlayerManager& pm = PlayerManager::instance();
    pm.setName(n);
    eng::Log::infof("输入结束{}", n);
    pm.setGuideStep(pm.GuideStep() + 1);
    if (CtrGuide* g = CtrGuide::Up()) g->ShowStep();
}
