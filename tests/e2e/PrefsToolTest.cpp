/*
 * Runs the `prefs` command of the slap binary and checks its exit status, its output and the bytes
 * of the store it leaves. The tests share one helper that points the tool at store.db in the
 * test's folder, so later calls in a test see what earlier ones wrote. The statuses expected are 0
 * for success, 1 for a missing key or a store in use, and 2 for a bad call or an unusable file.
 */
#include "tests/e2e/E2eFixture.h"

#include "engine/io/Prefs.h"

#include <unistd.h>

#include <filesystem>

namespace {

class PrefsToolTest : public E2eTest {
protected:
    // The path stands in single quotes so that it stays one argument; `args` goes in as written
    // and must bring its own quotes.
    BinaryRun prefs(const std::string& args) const { return slap("prefs '" + path("store.db") + "' " + args); }
};

TEST_F(PrefsToolTest, RoundTripOfEveryKind) {
    ASSERT_EQ(prefs("set Player \"1|2|3 and a space\"").status, 0);
    ASSERT_EQ(prefs("set level 42 --int").status, 0);
    ASSERT_EQ(prefs("set volume 0.1 --float").status, 0);
    ASSERT_EQ(prefs("set gone soon").status, 0);
    ASSERT_EQ(prefs("delete gone").status, 0);
    ASSERT_EQ(prefs("set level 43 --int").status, 0);

    // One JSON line for each key still there: level shows only its second value, the deleted key
    // has no line, and volume prints as 0.1 rather than the longer decimal of the nearest float.
    BinaryRun list = prefs("list");
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out,
              "{\"key\":\"Player\",\"kind\":\"text\",\"value\":\"1|2|3 and a space\"}\n"
              "{\"key\":\"level\",\"kind\":\"int\",\"value\":43}\n"
              "{\"key\":\"volume\",\"kind\":\"float\",\"value\":0.1}\n");

    EXPECT_EQ(prefs("get Player").out, "1|2|3 and a space\n");
    EXPECT_EQ(prefs("get level").out, "43\n");
    EXPECT_EQ(prefs("get volume").out, "0.1\n");
    // A missing key gives status 1, not the 2 of a bad call, so a caller can tell the two apart.
    BinaryRun gone = prefs("get gone");
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.out, "");
    EXPECT_EQ(prefs("delete gone").status, 1);
}

TEST_F(PrefsToolTest, TheGameReadsWhatTheToolWrote) {
    ASSERT_EQ(prefs("set name Zed").status, 0);
    BinaryRun run = script("record name\n", "--prefs '" + path("store.db") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.json().at(0)["stored"], "Zed");
}

TEST_F(PrefsToolTest, BadUseChangesNothing) {
    ASSERT_EQ(prefs("set level 5 --int").status, 0);
    std::string before = read(path("store.db"));
    // 99999999999 is a well-formed number but does not fit a 32-bit int, so it is refused rather
    // than wrapped or clamped.
    const char* cases[] = {
        "set level five --int",
        "set level 2.5 --int",
        "set level 99999999999 --int",
        "set volume loud --float",
        "set level 5 --int --float",
        "get",
        "get level extra",
        "set onlykey",
        "list level",
        "get level --int",
        "rename level other",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        BinaryRun run = prefs(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_FALSE(run.err.empty());
    }
    EXPECT_EQ(read(path("store.db")), before);
    EXPECT_EQ(prefs("get level").out, "5\n");
}

TEST_F(PrefsToolTest, ChangesWaitUntilTheGameHoldingTheStoreHasQuit) {
    ASSERT_EQ(prefs("set level 5 --int").status, 0);
    {
        // The test process itself holds the store, which is why the tool's message must name this
        // process's id. Leaving the block destroys `game`, and only then can the last `set` go
        // through.
        eng::Prefs game(path("store.db"), eng::Prefs::Access::Exclusive);
        ASSERT_TRUE(game.ok()) << game.error();
        for (const char* args : {"set level 6 --int", "delete level"}) {
            SCOPED_TRACE(args);
            BinaryRun run = prefs(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("a game is using"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("process " + std::to_string(::getpid())), std::string::npos) << run.err;
        }
        // Reading is fine while it plays.
        EXPECT_EQ(prefs("get level").out, "5\n");
    }
    ASSERT_EQ(prefs("set level 6 --int").status, 0);
    EXPECT_EQ(prefs("get level").out, "6\n");
}

TEST_F(PrefsToolTest, AFileThatIsNotAStoreIsLeftAlone) {
    std::string other = write("other.txt", "not a store");
    for (const char* args : {"list", "get x", "set x y", "delete x"}) {
        SCOPED_TRACE(args);
        BinaryRun run = slap("prefs '" + other + "' " + args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("other.txt"), std::string::npos) << run.err;
    }
    EXPECT_EQ(read(other), "not a store");
    // Even a command that only reads must fail on a missing store and must not create it.
    EXPECT_EQ(slap("prefs '" + path("missing.db") + "' list").status, 2);
    EXPECT_FALSE(std::filesystem::exists(path("missing.db")));
}

}  // namespace
