// The player's five records (see RecordTexts.h) loaded the way the game starts,
// without the scene, saved, and loaded again: the second load saves the same
// texts. Fast enough for long runs; record_play plays what loads on the real
// main scene.
#include "fuzz/RecordTexts.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace record_texts;
    quiet();
    // No load refuses a record by throwing: a damaged one is kept aside and its
    // default used, so any exception out of here is a fault too.
    const Texts saved = loadAndSave(parts(data, size));
    if (loadAndSave(saved) != saved) std::abort();
    return 0;
}
