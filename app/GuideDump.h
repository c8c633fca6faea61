#pragma once

class DumpFields;
class ScriptDriver;

// The dump field "guide": the tutorial's step, its hint, the mask and each
// shown pointer with the canvas point of its fingertip, what it is aimed at,
// that target's canvas rect (a world object's: the screen box of its parts)
// and what a tap at the fingertip would hit in the world, so a script can
// check that a pointer sits on the thing to press.
void registerGuideDumpFields(DumpFields& fields);

// The script command `tappointer NAME`: a tap where the shown tutorial pointer
// NAME ("point", "point_right" or "point_premiums") has its fingertip, as a
// player who does what the pointer says.
void addGuideCommand(ScriptDriver& driver);
