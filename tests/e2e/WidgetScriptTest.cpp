/*
 * Drives single UI widgets and world objects of a small test scene through script commands and
 * checks what the commands print or how they fail. Each test sends its whole script through ui in
 * one run, so later commands see the state that earlier ones left. Only commands such as text,
 * tree and dump add output; taps, clicks, toggles, typing and a passing expect print nothing,
 * which is why the expected number of results is smaller than the number of commands.
 */
#include "tests/e2e/E2eFixture.h"

namespace {

// The test scene: toggles "Front" over "Back", a button "Cover" over the toggle
// "Under", an inactive toggle "Hidden", the input field "Name", the text
// "Label", the image "Bar", and world points ahead of, behind and beside the camera.
class WidgetScriptTest : public E2eTest {
protected:
    BinaryRun ui(const std::string& text) const {
        return script(text, std::string("--content '") + SLAP_TEST_DATA_DIR + "/e2e-content'");
    }
};

TEST_F(WidgetScriptTest, APressGoesToTheTopWidgetOnly) {
    BinaryRun run = ui(
        "tapat 525 667\n"          // Front lies over Back here
        "text UIRoot/Front\n"
        "text UIRoot/Back\n"
        "tapat 250 667\n"          // Back alone
        "text UIRoot/Back\n"
        "tapat 375 267\n"          // the button Cover lies over the toggle Under
        "text UIRoot/Under\n"
        "click UIRoot/Front\n"
        "text UIRoot/Front\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["on"], true);
    EXPECT_EQ(out[1]["on"], false) << "the press went through to the widget behind";
    EXPECT_EQ(out[2]["on"], true);
    EXPECT_EQ(out[3]["on"], false) << "the press went through the button";
    // Front was switched on by the first tap, so this click turns it off again.
    EXPECT_EQ(out[4]["on"], false);
}

TEST_F(WidgetScriptTest, ToggleClicksOnlyWhenTheStateDiffers) {
    BinaryRun run = ui(
        "toggle UIRoot/Back on\ntext UIRoot/Back\n"
        "toggle UIRoot/Back on\ntext UIRoot/Back\n"
        "toggle UIRoot/Back off\ntext UIRoot/Back\n"
        "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["on"], true);
    EXPECT_EQ(out[1]["on"], true);
    EXPECT_EQ(out[2]["on"], false);
    // A click takes 2 frames and text takes none: 2 for switching on, 0 for the repeated on, 2 for
    // switching off. A needless click would raise the count and also flip the toggle the wrong
    // way.
    EXPECT_EQ(out[3]["frame"], 4) << "the second toggle on should have run no frames";
}

TEST_F(WidgetScriptTest, TypeReplacesTheFieldText) {
    BinaryRun run = ui(
        "type UIRoot/Name \"Ann Lee\"\n"
        "type UIRoot/Name \"Bo \\\"B\\\" Bell and more\"\n"  // cut to the field's 12 characters
        "text UIRoot/Name\n"
        "expect UIRoot/Name/Text \"Bo \\\"B\\\" Bell \"\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 1u);
    // The quotes and spaces count towards the 12 characters, so the cut falls right after the
    // space that follows Bell. Nothing of "Ann Lee" remains, as typing replaces the text instead
    // of adding to it.
    EXPECT_EQ(out[0]["text"], "Bo \"B\" Bell ");
}

TEST_F(WidgetScriptTest, TextShowsEachWidgetOrNull) {
    BinaryRun run = ui("text UIRoot/Label\ntext UIRoot/Bar\ntext UIRoot/Hidden\ntree UIRoot/Name\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared as raw lines, because parsing would hide the order of the keys and the difference
    // between 1 and 1.0. Properties a widget lacks are printed as null, and an inactive widget is
    // still reported.
    auto lines = run.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              R"({"path":"UIRoot/Label","active":true,"text":"Coins <color=#ffd012>$</color> 12","fill":null,)"
              R"("interactable":null,"on":null})");
    EXPECT_EQ(lines[1], R"({"path":"UIRoot/Bar","active":true,"text":null,"fill":0.25,"interactable":null,"on":null})");
    EXPECT_EQ(lines[2],
              R"({"path":"UIRoot/Hidden","active":false,"text":null,"fill":1.0,"interactable":true,"on":false})");
    EXPECT_EQ(lines[3], R"({"name":"Name","active":true,"text":"","children":[{"name":"Text","active":true,"text":""},)"
                        R"({"name":"Placeholder","active":true,"text":"Your name"}]})");
}

// A command that must be refused, and a part of the error message that must give the reason.
struct BadWidgetLine {
    const char* script;
    const char* why;
};

TEST_F(WidgetScriptTest, WidgetCommandsFailNamingTheLine) {
    // Several refusals depend on the scene: Under is covered by Cover, and nothing at Label takes
    // a click. The text given to expect is matched with its colour markup, so the bare "Coins $
    // 12" does not match.
    const BadWidgetLine cases[] = {
        {"click UIRoot/Hidden", "\"UIRoot/Hidden\" is not active"},
        {"toggle UIRoot/Hidden on", "\"UIRoot/Hidden\" is not active"},
        {"click UIRoot/Under", "would land on \"UIRoot/Cover\""},
        {"click UIRoot/Label", "would land on nothing"},
        {"click World/Ahead", "not a UI widget"},
        {"toggle UIRoot/Cover on", "not a toggle"},
        {"toggle UIRoot/Back maybe", "on or off"},
        {"type UIRoot/Back hello", "not an input field"},
        {"expect UIRoot/Label \"Coins $ 12\"", "found \"Coins <color=#ffd012>$</color> 12\""},
        {"expect UIRoot/Bar 1", "shows no text"},
        {"expect UIRoot/Label \"\xff\xfe\"", "found \"Coins"},  // bytes that are not UTF-8 still make a message
        {"tapobj World/Behind", "behind the camera"},
        {"tapobj World/Far", "off screen"},
    };
    for (const BadWidgetLine& c : cases) {
        SCOPED_TRACE(c.script);
        BinaryRun run = ui(std::string("frames 1\n\n") + c.script + "\ndump\n");
        EXPECT_EQ(run.status, 2);
        // The dump after the bad command would print if the script carried on, so empty output
        // shows that it stopped there.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("line 3: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
}

TEST_F(WidgetScriptTest, TapOnAWorldObjectRuns) {
    BinaryRun run = ui("tapobj World/Ahead\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The tap itself takes 2 frames, the same as a click on a widget.
    EXPECT_EQ(run.json().at(0)["frame"], 2);
}

}  // namespace
