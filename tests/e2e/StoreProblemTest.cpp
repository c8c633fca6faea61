/*
 * Starts the game on stores that are foreign, locked, out of reach or damaged, and checks what the
 * player is told and what is left on disk. A store that cannot be used leaves the game running
 * without saving, and the run ends with its own status. A damaged one is copied aside byte for
 * byte and mended, and the run counts as saved only if something could be read back.
 */
#include "tests/e2e/E2eFixture.h"

#include "engine/io/Prefs.h"
#include "engine/io/StoreLock.h"

#include <filesystem>

namespace {

// How a run tells the player that progress is not kept: a line on the error
// output naming the store, and exit status 3; the file on disk is never lost.
class StoreProblemTest : public E2eTest {
protected:
    static constexpr int kNotSaved = 3;

    // Writes a store with `keys` filler rows of 100 characters, which is how a test sets the size
    // of the file. The Prefs object is gone on return, so the file is free for the game to open.
    std::string seededStore(const std::string& name, int keys) const {
        std::string file = path(name);
        eng::Prefs p(file);
        // Rows go in key order, so this one sits on the first page.
        p.setString("Fans", "kept");
        for (int i = 0; i < keys; ++i) p.setString("extra" + std::to_string(i), std::string(100, 'e'));
        EXPECT_TRUE(p.flush());
        return file;
    }
};

TEST_F(StoreProblemTest, AStoreThatCannotBeUsedIsReportedAndLeftAsItIs) {
    struct Case {
        const char* label;
        std::string file;
        const char* said;
    };
    std::string junk = write("junk.db", std::string(3000, '\x11'));
    std::string held = seededStore("held.db", 0);
    // Lives until the test ends, so the game meets the lock for as long as its run lasts.
    eng::StoreLock lock;  // another copy of the game holding it
    std::string why;
    ASSERT_EQ(lock.acquire(held, why), eng::StoreLock::Result::Held) << why;
    for (const Case& c : {Case{"not a database", junk, "not a database"},
                          Case{"held by another copy", held, "another copy of the game"},
                          Case{"folder missing", path("gone/p.db"), "gone/p.db"}}) {
        SCOPED_TRACE(c.label);
        std::string before = read(c.file);
        BinaryRun run = script("frames 2\napp blur\nframes 2\n", "--prefs '" + c.file + "'");
        EXPECT_EQ(run.status, kNotSaved) << run.err;
        EXPECT_NE(run.err.find("progress is not being saved"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(read(c.file), before);
    }
}

TEST_F(StoreProblemTest, ADamagedStoreIsKeptAsideAndTheNextRunStartsFromWhatWasRead) {
    std::string file = seededStore("cut.db", 300);
    // 300 rows hold over 30000 bytes of values, so cutting 5000 bytes off the end damages the file
    // but leaves the first page with Fans whole.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5000);
    std::string damaged = read(file);
    BinaryRun run = script("frames 2\nrecord Fans\n", "--prefs '" + file + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string copy = path("cut.damaged-1.db");
    EXPECT_NE(run.err.find(copy), std::string::npos) << run.err;
    EXPECT_EQ(read(copy), damaged);
    EXPECT_EQ(run.json().at(0)["stored"], "kept") << run.out;

    // The first run must have put a sound store back under the old name: this one has nothing to
    // report and sets no second copy aside.
    BinaryRun next = script("frames 2\n", "--prefs '" + file + "'");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err, "");
    EXPECT_FALSE(std::filesystem::exists(path("cut.damaged-2.db")));
}

TEST_F(StoreProblemTest, AMendingThatReadNothingBackEndsTheRunAsUnsaved) {
    std::string file = seededStore("wrecked.db", 50);
    std::string bytes = read(file);
    // The first 100 bytes stay, so the file still passes for a store and is not turned away like
    // junk.db. 50 rows of 100 characters make it longer than the 4096 bytes filled here.
    std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\xab');  // the schema page
    write("wrecked.db", bytes);
    BinaryRun run = script("frames 2\n", "--prefs '" + file + "'");
    EXPECT_EQ(run.status, kNotSaved) << run.err;
    EXPECT_NE(run.err.find("nothing in it could be read back"), std::string::npos) << run.err;
    EXPECT_EQ(read(path("wrecked.damaged-1.db")), bytes);
}

}  // namespace
