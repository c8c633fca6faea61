#pragma once

class ScriptDriver;

// Dump fields of the screens around the duel: the scene, the camera anchor,
// the map, the loading panel, the HUD's texts and the open popups.
class DumpFields;

void registerUiDumpFields(DumpFields& fields);

// The script command `popup NAME open|close`: opens or closes one of the ten
// popups by its class name through the popup manager, for the popups that no
// HUD button opens and that have no buttons of their own yet.
void addPopupCommand(ScriptDriver& driver);
