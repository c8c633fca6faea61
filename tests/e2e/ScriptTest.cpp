/*
 * Feeds small scripts to the game binary and checks what each command prints, one JSON line per
 * query, and where a run stops. A failing line ends the run with status 2 and a message that names
 * the line number, while the output of earlier lines stays. The other tests pin down what scripts
 * rely on: how far each wait moves the clocks, that equal input gives equal output, and what still
 * works after the game has quit or when its store cannot be used.
 */
#include "tests/e2e/E2eFixture.h"

#include <algorithm>
#include <filesystem>

namespace {

class ScriptTest : public E2eTest {};

// A script that must stop with status 2, and where and why it does.
struct BadLine {
    const char* script;
    int line;          // the line the message names
    const char* why;   // part of the message
    size_t printed;    // lines printed before the failure
};

TEST_F(ScriptTest, FirstFailingLineStopsTheRun) {
    const BadLine cases[] = {
        {"dump\nfrobnicate 3\ndump\n", 2, "unknown command", 1},
        {"# a comment\n\n   \ntext UIRoot/No/Such/Thing\n", 4, "unknown path", 0},
        {"tree Nowhere\n", 1, "unknown path", 0},
        {"frames ten\n", 1, "ten", 0},
        {"frames -1\n", 1, "frames", 0},
        {"frames\n", 1, "usage: frames N", 0},
        {"dump extra\n", 1, "usage: dump", 0},
        {"wait 1x\n", 1, "1x", 0},
        {"expect \"A B\" \"open\n", 1, "unclosed quote", 0},
        {"key home\n", 1, "home", 0},
        {"app sleep\n", 1, "sleep", 0},
        {"ads sometimes\n", 1, "sometimes", 0},
        {"tapat 751 10\n", 1, "off the 750 x 1334 canvas", 0},
        {"tapat 10 -1\n", 1, "off the 750 x 1334 canvas", 0},
        {"tapobj Nowhere\n", 1, "unknown path", 0},
        {"click Nowhere\n", 1, "unknown path", 0},
        {"dump\nrecord\n", 2, "usage: record KEY", 1},
        {"tree A B\n", 1, "usage: tree [PATH]", 0},
        // Counts that would run for days stop at once.
        {"frames 99999999999\n", 1, "at most 1000000 frames", 0},
        {"wait 1e300\n", 1, "at most 1000000 frames", 0},
        {"wait 16667\n", 1, "at most 1000000 frames", 0},
        {"wait nan\n", 1, "nan", 0},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.script);
        BinaryRun run = script(c.script);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.lines().size(), c.printed);
        EXPECT_NE(run.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
}

TEST_F(ScriptTest, TreeWithoutAPathListsTheRootsPathsStartFrom) {
    BinaryRun run = script("tree\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 1u);
    std::vector<std::string> names;
    for (auto& root : out[0]["roots"]) {
        names.push_back(root["name"]);
        EXPECT_EQ(root["active"], true) << root;
    }
    // Only these four are required, in any order; further roots do not fail the test.
    for (const char* expected : {"Main", "EventSystem", "Root", "UIRoot"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(ScriptTest, AHugeBadLineIsEchoedCut) {
    std::string word(10'000'000, 'x');
    // The word is bad as a command, as a number and as a quoted path. The size in the message is
    // that of the word, not the line: "frames " and the word make 10000007 bytes, yet 10000000 is
    // expected.
    for (const std::string& line : {word, "frames " + word, "text \"" + word + "\""}) {
        BinaryRun run = script(line + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_LT(run.err.size(), 400u) << run.err.substr(0, 400);
        EXPECT_NE(run.err.find("10000000 bytes"), std::string::npos) << run.err.substr(0, 400);
    }
}

TEST_F(ScriptTest, ALineThatNeverEndsStopsTheRunAtItsBound) {
    // One byte past the bound, then a line that would run.
    std::string longest = write("long.txt", "dump\n" + std::string((16u << 20) + 1, 'x') + "\ndump\n");
    // /dev/zero never yields a line end, so the reader has to give up by itself at the bound;
    // without one this run would go on until memory ran out.
    for (const std::string& file : {std::string("/dev/zero"), longest}) {
        SCOPED_TRACE(file);
        BinaryRun run = slap("run --seed 7 --prefs '" + path("store.db") + "' --script '" + file + "'");
        EXPECT_EQ(run.status, 2);
        // The file's first line is a whole `dump` and runs before the long line is met. The `dump`
        // after it must not run, so the count is 1 and not 2.
        EXPECT_EQ(run.lines().size(), file == longest ? 1u : 0u);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err.substr(0, 400);
        EXPECT_NE(run.err.find(file == longest ? "line 2: longer than 16777216 bytes" : "line 1: longer than"),
                  std::string::npos)
            << run.err.substr(0, 400);
    }
}

TEST_F(ScriptTest, CommandsThatNeedTheGameUpWaitForItsStartUp) {
    // Neither script waits by itself, so its first command comes before the level is up, with and
    // without the loading stage. The dump must then already show level01.
    for (const char* extra : {"", "--loading"}) {
        for (const char* first : {"tappointer point\n", "popup PopSetting open\n"}) {
            SCOPED_TRACE(std::string(first) + extra);
            BinaryRun run = script(std::string(first) + "dump\n", extra);
            EXPECT_EQ(run.status, 0) << run.err;
            ASSERT_EQ(run.lines().size(), 1u);
            EXPECT_EQ(run.json()[0]["scene"], "level01");
        }
    }
}

TEST_F(ScriptTest, ClocksAdvanceByTheirOwnMeasure) {
    BinaryRun run = script("dump\nframes 3\ndump\nwait 1\ndump\nwaitgame 0.5\ndump\nwait 0\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 5u);
    // Running totals at 60 frames a second: 3 frames, then 1 s adds 60 to make 63, then 0.5 s of
    // game time adds 30 to make 93. `wait 0` adds none, and `dump` itself moves no clock.
    const int frames[] = {0, 3, 63, 93, 93};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i]["frame"], frames[i]) << out[i];
        EXPECT_NEAR(out[i]["time"].get<double>(), frames[i] / 60.0, 1e-4);
        // Game time keeps step with real time here because the time scale stays 1 throughout.
        EXPECT_NEAR(out[i]["gameTime"].get<double>(), frames[i] / 60.0, 1e-4);
        EXPECT_EQ(out[i]["timeScale"], 1);
        EXPECT_EQ(out[i]["popups"], nlohmann::json::array());
    }
}

TEST_F(ScriptTest, SameSeedStoreAndScriptPrintTheSameBytes) {
    const std::string text =
        "frames 30\n"
        "dump\n"
        "tap\n"
        "tapat 100 200\n"
        "key back\n"
        "dump\n"
        "tree UIRoot\n"
        "record name\n"
        "log\n";
    // Each run starts from a copy of the same store: the quit save changes it.
    std::string seedStore = path("seed.db");
    ASSERT_EQ(slap("prefs '" + seedStore + "' set name Tester").status, 0);
    std::string outs[2];
    for (auto& out : outs) {
        // The second pass finds run.db from the first and has to overwrite it; without that option
        // the copy would throw. Both runs use the same file names, so a path in the output could
        // not make them differ.
        std::filesystem::copy_file(seedStore, path("run.db"), std::filesystem::copy_options::overwrite_existing);
        BinaryRun run = slap("run --seed 99 --prefs '" + path("run.db") + "' --script '" + write("s.txt", text) + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        out = run.out;
    }
    // Two runs that print nothing would also be equal, so this makes the comparison mean
    // something.
    EXPECT_FALSE(outs[0].empty());
    EXPECT_EQ(outs[0], outs[1]);
}

TEST_F(ScriptTest, AfterTheGameQuitsOnlyQueriesRun) {
    BinaryRun run = script("frames 1\napp quit\ndump\nframes 1\n");
    EXPECT_EQ(run.status, 2);
    auto out = run.json();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["frame"], 2);
    EXPECT_NE(run.err.find("line 4: the game has quit"), std::string::npos) << run.err;
}

TEST_F(ScriptTest, RecordShowsWhatTheStoreHolds) {
    std::string store = path("store.db");
    ASSERT_EQ(slap("prefs '" + store + "' set name \"Ann Lee\"").status, 0);
    ASSERT_EQ(slap("prefs '" + store + "' set tries 3 --int").status, 0);
    BinaryRun run = script("record name\nrecord tries\nrecord NoSuchKey\n", "--prefs '" + store + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["record"], "name");
    EXPECT_EQ(out[0]["stored"], "Ann Lee");
    // Stored with --int, so it comes back as a JSON number and not as the text "3".
    EXPECT_EQ(out[1]["stored"], 3);
    EXPECT_EQ(out[2]["memory"], nullptr);
    EXPECT_EQ(out[2]["stored"], nullptr);
}

TEST_F(ScriptTest, LogPrintsEachLineOnceWithItsLevel) {
    // A file that is not a store: the game says so in its log and runs without saving.
    std::string notAStore = write("notes.txt", "just some notes, not a store\n");
    BinaryRun run = script("log\nlog\n", "--prefs '" + notAStore + "'");
    // The script itself ran to its end; 3 says that progress was not saved, unlike the 2 of a
    // failing line.
    ASSERT_EQ(run.status, 3) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 2u);
    bool sawError = false;
    for (auto& line : out[0]["log"])
        if (line["level"] == "error" && line["text"].get<std::string>().find("notes.txt") != std::string::npos)
            sawError = true;
    EXPECT_TRUE(sawError) << out[0];
    // The first `log` took the lines, so a second one with nothing new in between prints an empty
    // list, not the same lines again.
    EXPECT_EQ(out[1]["log"], nlohmann::json::array());
    EXPECT_EQ(read(notAStore), "just some notes, not a store\n");
}

}  // namespace
