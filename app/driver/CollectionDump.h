#pragma once

class DumpFields;

// The fans and skins in `dump` and their records in `record`.
void registerCollectionDumpFields(DumpFields& fields);
