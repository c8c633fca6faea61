#pragma once

class DumpFields;

// Dump fields of the coin pickups, the haptic pulses and the sounds played.
void registerFeedbackDumpFields(DumpFields& fields);
