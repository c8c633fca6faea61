/*
 * Names the build, lists the save's record keys and moves those records between a preferences
 * store and a replay's list. Reading goes through the keys in a fixed order and notes each one's
 * kind and text; writing turns that text back into a value of the same kind.
 */
#include "app/replay/ReplayHeader.h"

#include "game/data/CtrPersistence.h"

#include "engine/compat/FloatChars.h"

#include <charconv>

#ifndef SLAP_BUILD_ID
#define SLAP_BUILD_ID "unknown"
#endif

const char* ReplayHeader::thisBuild() { return SLAP_BUILD_ID; }

const std::vector<std::string>& ReplayHeader::recordKeys() {
    static const std::vector<std::string> keys = {
        std::string(CtrPersistence::playerKey), std::string(CtrPersistence::GuideKey),
        std::string(CtrPersistence::SkinKey), std::string(CtrPersistence::FansKey),
        std::string(CtrPersistence::nameKey)};
    return keys;
}

void ReplayHeader::readStore(const eng::Prefs& prefs, std::vector<ReplayRecord>& into) {
    const auto& keys = recordKeys();
    into.resize(keys.size());
    // The slots may hold an earlier call's records, so every field is set again; a missing record
    // ends as an empty Text with present false.
    for (size_t i = 0; i < keys.size(); ++i) {
        ReplayRecord& r = into[i];
        r.key = keys[i];
        r.kind = eng::PrefKind::Text;
        r.value.clear();
        if (auto other = prefs.otherThanText(keys[i])) {
            // An int or a float the game reads as a missing text; a kind this
            // store does not know is left out, as the game cannot read it either.
            r.present = other->kind == "an int" || other->kind == "a float";
            r.kind = other->kind == "an int" ? eng::PrefKind::Int : eng::PrefKind::Float;
            r.value = other->text;
            continue;
        }
        // A stored empty text stays distinct from a missing record: only the first has present
        // true.
        r.present = prefs.hasKey(keys[i]);
        if (!r.present) continue;
        r.value = prefs.getString(keys[i]);
    }
}

void ReplayHeader::writeStore(const std::vector<ReplayRecord>& records, eng::Prefs& prefs) {
    for (const ReplayRecord& r : records) {
        // A missing record must stay missing, because storing an empty value would make the key
        // exist.
        if (!r.present) continue;
        switch (r.kind) {
            case eng::PrefKind::Text: prefs.setString(r.key, r.value); break;
            case eng::PrefKind::Int: {
                int v = 0;
                std::from_chars(r.value.data(), r.value.data() + r.value.size(), v);
                prefs.setInt(r.key, v);
                break;
            }
            case eng::PrefKind::Float: {
                float v = 0;
                eng::compat::parseFloat(r.value.data(), r.value.data() + r.value.size(), v);
                prefs.setFloat(r.key, v);
                break;
            }
        }
    }
}
