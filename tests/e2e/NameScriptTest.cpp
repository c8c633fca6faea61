/*
 * Runs the game on scripts and checks how a player name travels between the store, the label over
 * the player and the settings field. One test puts names straight into the store, so nothing
 * shortens them on the way in; the other types a name through the settings. Both read the store
 * again after the run has ended, so they see what the quit save wrote.
 */
#include "tests/e2e/E2eFixture.h"

#include "engine/io/Prefs.h"

#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr const char* kLabel = "Root/Player/Canvas/hp/name";
constexpr const char* kField = "UIRoot/PopRoot/PopSetting/BG/nameBg/InputField";
const std::string kOpenSettings = "click UIRoot/Panel/Top/Setting_Btn\nframes 2\n";

// Names long and short on a store, as the labels show them and as the store keeps them.
class NameScriptTest : public E2eTest {
protected:
    std::string store() const { return path("store.db"); }

    // The Prefs object closes at the end of this helper, before the game opens the same file. A
    // failed ASSERT here leaves the helper, not the test that called it.
    void storeName(const std::string& name) const {
        eng::Prefs prefs(store());
        ASSERT_TRUE(prefs.ok()) << prefs.error();
        prefs.setString("name", name);
        ASSERT_TRUE(prefs.flush());
    }
    std::string storedName() const { return eng::Prefs(store()).getString("name"); }

    BinaryRun run(const std::string& text) const { return script(text, "--skip-tutorial --prefs '" + store() + "'"); }
};

}  // namespace

TEST_F(NameScriptTest, AStoredNameOfAnyLengthLoadsWholeAndItsLabelsShowAtMostSixteenCharacters) {
    // Two-, three- and four-byte characters, so a cut by bytes would land inside one.
    const std::string unit = "Zo\u00eb \u6f22\U0001F600 ";  // 7 characters, 13 bytes
    // Whole units of 13 bytes are added until 1048576 is reached, so the text ends at 1048580
    // bytes and never inside a character.
    std::string huge;
    while (huge.size() < (1u << 20)) huge += unit;
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    // The first name shows two units of 7 characters plus "Zo", 16 in all, then the ellipsis.
    // Exactly 16 characters get no ellipsis; 17 do.
    const std::vector<Case> cases = {
        {"a megabyte", huge, "Zo\u00eb \u6f22\U0001F600 Zo\u00eb \u6f22\U0001F600 Zo\u2026"},
        {"sixteen characters", "Sixteen chars ok", "Sixteen chars ok"},
        {"seventeen characters", "Seventeen chars!!", "Seventeen chars!\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeName(c.name);
        BinaryRun r = run("frames 2\ntext " + std::string(kLabel) + "\n" + kOpenSettings + "text " + kField +
                          "/Placeholder\n");
        ASSERT_EQ(r.status, 0) << r.err.substr(0, 2000);
        auto d = r.json();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0]["text"], c.shown);
        EXPECT_EQ(d[1]["text"], c.shown);
        // The quit save wrote the name back as it was stored, to the byte.
        EXPECT_TRUE(storedName() == c.name) << "the stored name changed: " << storedName().size() << " bytes";
    }
}

TEST_F(NameScriptTest, ANameTypedIntoTheSettingsIsCutToSixteenCharactersAtACharacterBoundary) {
    const std::string typed = "\u00c5sa-\u00d6rjan \U0001F600\U0001F600 and then a great deal more";
    const std::string kept = "\u00c5sa-\u00d6rjan \U0001F600\U0001F600 and";  // the first 16 characters
    // The quotes keep the typed name, which has spaces, one argument.
    BinaryRun r = run(kOpenSettings + "type " + kField + " \"" + typed + "\"\nframes 2\ntext " + kLabel + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json().back()["text"], kept) << "the label shows the whole name, no ellipsis";
    EXPECT_EQ(storedName(), kept);
}
