/*
 * Shows the player's switches and name and writes each change back as it is made. Init connects
 * the toggles, the back button and the name field, and showUI redraws them from the player's
 * record. Sound and vibration are set directly in PlayerData, while music and the name go through
 * PlayerManager.
 */
#include "game/ui/PopSetting.h"

#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/ui/MgrUI.h"
#include "game/ui/WidgetFinder.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

// A toggle that was not found or is gone is skipped.
void setOn(const eng::Weak<eng::Toggle>& toggle, bool on) {
    if (eng::Toggle* t = toggle.get()) t->setIsOn(on);
}

}  // namespace

void PopSetting::Init() {
    if (!panel) return;
    const WidgetFinder f(*panel.get(), "PopSetting");
    sfxToggle = f.widget<eng::Toggle>("BG/SFX/Toggle");
    musicToggle = f.widget<eng::Toggle>("BG/Music/Toggle");
    vibbationToggle = f.widget<eng::Toggle>("BG/Shock/Toggle");
    backBtn = f.widget<eng::Button>("BG/Back");
    input = f.widget<eng::InputField>("BG/nameBg/InputField");
    name = f.widget<eng::Text>("BG/nameBg/InputField/Placeholder");
    nameInput = f.widget<eng::Text>("BG/nameBg/InputField/Text");
    WidgetFinder::onChange(sfxToggle, this, &PopSetting::SfxToggleChanged);
    WidgetFinder::onChange(musicToggle, this, &PopSetting::MusicChanged);
    WidgetFinder::onChange(vibbationToggle, this, &PopSetting::VibbationChanged);
    WidgetFinder::onClick(backBtn, this, &PopSetting::CloseUI);
    RefreshUI();
    if (eng::InputField* field = input.get()) WidgetFinder::listen(field->onEndEdit(), this, &PopSetting::ChangeName);
}

void PopSetting::RefreshUI() {
    const PlayerData& d = PlayerData::instance();
    // If setting a toggle sets off its change handler, the handler gets the value just read, so
    // the record keeps its setting.
    setOn(musicToggle, d.isMusic);
    setOn(vibbationToggle, d.isVibbation);
    setOn(sfxToggle, d.isSfx);
}

void PopSetting::showUI() {
    BaseUI::showUI();
    if (!visable) return;
    // The record may have changed since the switches last showed it.
    RefreshUI();
    WidgetFinder::setText(name, PlayerManager::instance().shownName());
    // The present name stands in the placeholder, so the typed text is emptied to let it show and
    // to drop what an earlier edit left.
    WidgetFinder::setText(nameInput, "");
}

void PopSetting::SfxToggleChanged(bool v) { PlayerData::instance().isSfx = v; }

// Goes through PlayerManager, unlike the other two switches; writing isMusic alone would bypass
// SetIsMusic.
void PopSetting::MusicChanged(bool v) { PlayerManager::instance().SetIsMusic(v); }

void PopSetting::VibbationChanged(bool v) { PlayerData::instance().isVibbation = v; }

void PopSetting::CloseUI() { MgrUI::instance()->showPopup<PopSetting>(false); }

void PopSetting::ChangeName(const std::string& text) {
    // An empty text stands for the default name, as in PopName; other text is passed on as typed.
    PlayerManager::instance().setName(text.empty() ? std::string(PlayerData::defaulName) : text);
}
