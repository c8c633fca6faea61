#pragma once

// Dump fields of the game loop around the duel: the bonus star and the
// bonus offer that is open.
class DumpFields;

void registerPremiumsDumpFields(DumpFields& fields);
