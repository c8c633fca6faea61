#pragma once
#include "app/WindowModule.h"

#include <string>

// Loads the library of the drawing front ends from beside the program, once,
// when a command needs a window or pictures.
class WindowLibrary {
public:
    // nullptr, with `why`, when the library or its SDL libraries cannot be loaded.
    static const WindowModule* load(std::string& why);
};
