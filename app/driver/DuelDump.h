#pragma once

class DumpFields;

// Dump fields of the duel: the fighters' states, the current opponent, the
// animation speed and the boosts.
void registerDuelDumpFields(DumpFields& fields);
