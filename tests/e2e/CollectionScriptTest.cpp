/*
 * Drives the fans and skins popups by script through the real binary, on a store file that one run
 * leaves for the next. Each test first writes a raw record with the prefs command, then runs a
 * script and checks the dumped JSON, the stored records or both.
 */
#include "tests/e2e/E2eFixture.h"

#include <string>

namespace {

class CollectionScriptTest : public E2eTest {
protected:
    std::string store() const { return path("store.db"); }
    void put(const std::string& key, const std::string& text) {
        EXPECT_EQ(slap("prefs '" + store() + "' set " + key + " '" + text + "'").status, 0);
    }
    BinaryRun run(const std::string& text) { return script(text, "--skip-tutorial --prefs '" + store() + "'"); }
};

TEST_F(CollectionScriptTest, AFanWonAndASkinBoughtThroughThePopupsAreSavedAtQuitAndComeBackNextStart) {
    put("Player", "1,0,600000,30,1,0,0,true,true,true|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000,1.5|"
                  "0,60000,110000,30000,2430|0,660000,900000,660000,1000000,2000,true|0");
    BinaryRun first = run(
        "frames 2\nclick UIRoot/Panel/Top/fansBtn\nclick UIRoot/PopRoot/PopFans/BG/UnlockBtn\n"
        "click UIRoot/PopRoot/PopFans/BG/Back\n"
        "popup PopSkin open\nclick \"UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/1/LockBtn\"\n"
        "dump\napp quit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto out = first.json();
    ASSERT_FALSE(out.empty());
    // Only the skins popup is left open, which shows that the click on Back closed the fans popup.
    EXPECT_EQ(out[0]["popups"], nlohmann::json::array({"PopSkin"}));
    EXPECT_EQ(out[0]["diamonds"], 20);
    EXPECT_EQ(out[0]["fans"]["lockedCount"], 1);
    EXPECT_EQ(out[0]["fans"]["shown"].size(), 1u);
    EXPECT_EQ(out[0]["skin"]["current"], 1);
    EXPECT_EQ(out[0]["skin"]["model"], "1");

    BinaryRun second = run("frames 2\nrecord Fans\nrecord Skin\ndump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    auto again = second.json();
    // One output per printing command, in script order: 0 is the Fans record, 1 the Skin record
    // and 2 the dump.
    ASSERT_EQ(again.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i]["memory"], again[i]["stored"]);
        // Two nulls would also compare equal above, so a record that was never saved has to be
        // ruled out separately.
        EXPECT_FALSE(again[i]["stored"].is_null());
    }
    EXPECT_EQ(again[1]["stored"], "0,1|1|2");
    // Only the first five characters are compared; the state of the single fans after them is left
    // open.
    EXPECT_EQ(again[0]["stored"].get<std::string>().substr(0, 5), "45|1|");
    EXPECT_EQ(again[2]["fans"]["shown"].size(), 1u);
    EXPECT_EQ(again[2]["skin"]["model"], "1");
}

TEST_F(CollectionScriptTest, ADamagedFansRecordIsKeptAsideAndTheGameStartsWithoutFans) {
    // The damage is the 0.0x25 in the second entry, which does not read as a number.
    put("Fans", "45|1|0,False,0|1,True,0.0x25|0,False,0|0,False,0");
    BinaryRun r = run("frames 2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto out = r.json();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["fans"]["lockedCount"], 0);
    // The record must survive under the new key exactly as it was written; a search is enough, as
    // the output may hold more than the value.
    BinaryRun kept = slap("prefs '" + store() + "' get Fans.unreadable");
    EXPECT_NE(kept.out.find("45|1|0,False,0|1,True,0.0x25|0,False,0|0,False,0"), std::string::npos) << kept.out;
}

}  // namespace
