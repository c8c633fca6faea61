#pragma once

class DumpFields;

// The player's numbers in `dump` and the player's records in `record`.
void registerPlayerDumpFields(DumpFields& fields);
