/*
 * Builds the dump registry by passing one DumpFields object through each system's register
 * function and returning it. Moving a call moves that system's fields in the printed dump.
 */
#include "app/driver/GameDumps.h"

#include "app/driver/CollectionDump.h"
#include "app/driver/DuelDump.h"
#include "app/driver/FeedbackDump.h"
#include "app/driver/GuideDump.h"
#include "app/driver/PlayerDump.h"
#include "app/driver/PremiumsDump.h"
#include "app/driver/UiDump.h"

DumpFields gameDumpFields() {
    DumpFields fields;
    registerPlayerDumpFields(fields);
    registerFeedbackDumpFields(fields);
    registerDuelDumpFields(fields);
    registerUiDumpFields(fields);
    registerCollectionDumpFields(fields);
    registerPremiumsDumpFields(fields);
    registerGuideDumpFields(fields);
    return fields;
}
