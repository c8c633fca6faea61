#pragma once

class DumpFields;
class ScriptDriver;

// The dump field "guide": the tutorial's step, its hint and each pointer with
// the canvas point of its fingertip and what it is aimed at, so a script can
// check that a pointer sits on the thing to press.
void registerGuideDumpFields(DumpFields& fields);

// The script command `tappointer NAME`: a tap where the shown tutorial pointer
// NAME ("point", "point_right" or "point_premiums") has its fingertip, as a
// player who does what the pointer says.
void addGuideCommand(ScriptDriver& driver);
