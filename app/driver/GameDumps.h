#pragma once
#include "app/driver/DumpFields.h"

// The built-in fields followed by every game system's, in the order a dump
// lists them.
DumpFields gameDumpFields();
