#pragma once

class ScriptDriver;

// The script command `popup NAME open|close`: opens or closes one of the ten
// popups by its class name through the popup manager, for the popups that no
// HUD button opens and that have no buttons of their own yet.
void addPopupCommand(ScriptDriver& driver);

// The script command `tappointer NAME`: a tap where the shown tutorial pointer
// NAME ("point", "point_right" or "point_premiums") has its fingertip, as a
// player who does what the pointer says.
void addGuideCommand(ScriptDriver& driver);
