#pragma once

class DumpFields;

// The dump field "guide": the tutorial's step, its hint, the mask and each
// shown pointer with the canvas point of its fingertip, what it is aimed at,
// that target's canvas rect (a world object's: the screen box of its parts)
// and what a tap at the fingertip would hit in the world, so a script can
// check that a pointer sits on the thing to press.
void registerGuideDumpFields(DumpFields& fields);
