#pragma once

// Dump fields of the coin pickups, the haptic pulses and the sounds played.
void registerSupportDumpFields();
