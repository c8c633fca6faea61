/*
 * Checks a key-value store kept in an SQLite file: typed reads, all-or-nothing flushes, crashes,
 * damaged files and locks held by others. Changes live in memory until flush() writes them in one
 * transaction, so most tests change one store and open a second on the same file to see what
 * reached the disk. Opening with exclusive access is what the game does: it claims the store and
 * may repair it, while the default access leaves a bad file untouched. Every fixture test gets its
 * own folder and starts with an empty log.
 */
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "tests/OtherConnection.h"
#include "tests/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Binary mode on both helpers keeps the bytes exact, as whole files are compared before and after.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Taking the lines empties the log, whether or not one matches, so a second call sees only what
// was logged in between.
bool loggedErrorContaining(const std::string& part) {
    for (auto& line : Log::take())
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

struct PrefsTest : ::testing::Test {
    // Members are initialised in the order written, and each of these needs the one before it.
    ScratchDir scratch{"slap-prefs"};
    fs::path dir = scratch.path();
    std::string file = (dir / "save.db").string();

    // The log is shared by the whole process, so an error from an earlier test could otherwise
    // match.
    void SetUp() override { Log::clear(); }

    // The state the game saved before the flush under test.
    void writeBaseline() {
        // The store closes when this helper returns, so nothing of it stays open when the test
        // goes on. A failed ASSERT leaves only the helper, not the calling test.
        Prefs p(file);
        p.setInt("a", 1);
        p.setString("b", "x");
        p.setFloat("c", 2.5f);
        ASSERT_TRUE(p.flush());
    }
    void expectBaseline() {
        // Opens the file afresh, so it sees what is on disk and not the pending changes of a store
        // the test still holds.
        Prefs p(file);
        ASSERT_TRUE(p.ok()) << p.error();
        auto keys = p.keys();
        ASSERT_EQ(keys.size(), 3u);
        EXPECT_EQ(p.getInt("a"), 1);
        EXPECT_EQ(p.getString("b"), "x");
        EXPECT_EQ(p.getFloat("c"), 2.5f);
    }
    // Changes every baseline key a different way and adds one.
    static void changeEverything(Prefs& p) {
        // A new value, a removal, a change of kind and a new key: four changed keys, which the
        // statement numbers in the flush test count on.
        p.setInt("a", 2);
        p.deleteKey("b");
        p.setString("c", "now text");
        p.setInt("d", 4);
    }
};

TEST_F(PrefsTest, ReadsGiveDefaultsForMissingKeysAndForKeysOfAnotherKind) {
    Prefs p("");
    EXPECT_TRUE(p.ok());
    EXPECT_EQ(p.getString("none"), "");
    EXPECT_EQ(p.getInt("none"), 0);
    // A missing float reads as the most negative finite float, not as 0 like a missing int.
    EXPECT_EQ(p.getFloat("none"), std::numeric_limits<float>::lowest());
    EXPECT_FALSE(p.hasKey("none"));

    p.setString("s", "Thwacko");
    p.setInt("i", -7);
    p.setFloat("f", 0.1f);
    EXPECT_EQ(p.getString("s"), "Thwacko");
    EXPECT_EQ(p.getInt("i"), -7);
    EXPECT_EQ(p.getFloat("f"), 0.1f);
    EXPECT_TRUE(p.hasKey("s") && p.hasKey("i") && p.hasKey("f"));
    // A key of another kind reads as missing.
    EXPECT_EQ(p.getInt("s"), 0);
    EXPECT_EQ(p.getString("i"), "");
    EXPECT_EQ(p.getFloat("i"), std::numeric_limits<float>::lowest());

    auto keys = p.keys();
    ASSERT_EQ(keys.size(), 3u);
    // Set in the order s, i, f but listed by key.
    EXPECT_EQ(keys[0].key, "f");
    EXPECT_EQ(keys[0].kind, PrefKind::Float);
    EXPECT_EQ(keys[1].key, "i");
    EXPECT_EQ(keys[1].kind, PrefKind::Int);
    EXPECT_EQ(keys[2].key, "s");
    EXPECT_EQ(keys[2].kind, PrefKind::Text);

    p.deleteKey("i");
    EXPECT_FALSE(p.hasKey("i"));
    EXPECT_TRUE(p.flush());
}

TEST_F(PrefsTest, AValueOfAnotherKindThanATextIsWrittenOutForAReaderThatWantedOne) {
    Prefs p("");
    p.setString("s", "Thwacko");
    p.setInt("i", -7);
    p.setFloat("f", 0.1f);
    EXPECT_FALSE(p.otherThanText("s"));
    // A text and a missing key give the same empty answer, so this call alone cannot tell them
    // apart.
    EXPECT_FALSE(p.otherThanText("none"));
    ASSERT_TRUE(p.otherThanText("i"));
    EXPECT_EQ(p.otherThanText("i")->kind, "an int");
    EXPECT_EQ(p.otherThanText("i")->text, "-7");
    ASSERT_TRUE(p.otherThanText("f"));
    EXPECT_EQ(p.otherThanText("f")->kind, "a float");
    // The shortest text that stands for the float; widened to double first, 0.1f would print as
    // 0.10000000149.
    EXPECT_EQ(p.otherThanText("f")->text, "0.1");
}

TEST_F(PrefsTest, ARowOfAnUnknownKindReadsAsMissingButCanBeCopiedAndIsReplacedBySettingIt) {
    // Lets the store create its table first, then adds two rows through SQLite itself, since Prefs
    // offers no way to write a kind it does not know.
    auto addUnknownRows = [&] {
        {
            Prefs p(file);
            p.setString("other", "kept");
            ASSERT_TRUE(p.flush());
        }
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('Player', 7, 'one|two'), ('gone', 9, 3)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    };
    addUnknownRows();
    {
        Prefs p(file);
        // Logged while the file is opened. This call also empties the log.
        EXPECT_TRUE(loggedErrorContaining("unknown kind 7"));
        EXPECT_FALSE(p.hasKey("Player"));
        EXPECT_EQ(p.getString("Player"), "");
        ASSERT_TRUE(p.otherThanText("Player"));
        EXPECT_EQ(p.otherThanText("Player")->kind, "kind 7");
        EXPECT_EQ(p.otherThanText("Player")->text, "one|two");
        p.setString("Player", "new");
        p.deleteKey("gone");
        EXPECT_FALSE(p.otherThanText("Player"));
        EXPECT_FALSE(p.otherThanText("gone"));
        ASSERT_TRUE(p.flush());
    }
    Log::clear();
    Prefs again(file);
    // No complaint on reopening means both odd rows have left the file: one was replaced by the
    // new text, the other deleted.
    EXPECT_FALSE(loggedErrorContaining("unknown kind"));
    EXPECT_EQ(again.getString("Player"), "new");
    EXPECT_EQ(again.getString("other"), "kept");
}

TEST_F(PrefsTest, FlushedValuesSurviveReopeningAndUnflushedOnesDoNot) {
    {
        Prefs p(file);
        ASSERT_TRUE(p.ok()) << p.error();
        p.setString("Player", "1,0,150000,5|a,b");
        p.setInt("min", INT_MIN);
        p.setInt("max", INT_MAX);
        // Below the smallest normal float, so it is lost if small values are rounded to zero. One
        // third has no short decimal form, so exact equality below needs every bit kept.
        p.setFloat("tiny", 1e-38f);
        p.setFloat("third", 1.0f / 3.0f);
        p.setString("gone", "soon");
        ASSERT_TRUE(p.flush());
        p.deleteKey("gone");
        p.setInt("kind", 1);
        ASSERT_TRUE(p.flush());
        // Set after the last flush and dropped when the store closes, so "min" must read INT_MIN
        // again and not 0.
        p.setInt("unsaved", 5);
        p.setInt("min", 0);
        EXPECT_TRUE(p.hasPendingChanges());
    }
    Prefs p(file);
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.getString("Player"), "1,0,150000,5|a,b");
    EXPECT_EQ(p.getInt("min"), INT_MIN);
    EXPECT_EQ(p.getInt("max"), INT_MAX);
    EXPECT_EQ(p.getFloat("tiny"), 1e-38f);
    EXPECT_EQ(p.getFloat("third"), 1.0f / 3.0f);
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_FALSE(p.hasKey("unsaved"));
    EXPECT_FALSE(p.hasPendingChanges());
}

TEST_F(PrefsTest, SettingAnotherKindReplacesTheValueOnDiskToo) {
    {
        Prefs p(file);
        p.setString("k", "text");
        ASSERT_TRUE(p.flush());
        p.setInt("k", 9);
        EXPECT_EQ(p.getString("k"), "");
        ASSERT_TRUE(p.flush());
    }
    Prefs p(file);
    auto keys = p.keys();
    // One row, not two: a key has a single value whatever its kind, so the int must take the
    // text's place on disk.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].kind, PrefKind::Int);
    EXPECT_EQ(keys[0].intValue, 9);
    EXPECT_EQ(p.getString("k"), "");
}

TEST_F(PrefsTest, KeysAndTextsWithQuotesAndSqlAreStoredVerbatim) {
    // The last text is given its length, 10, because a plain literal would end at the zero byte
    // after "nul".
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE prefs; --",
        "100% _wild_ [x] \\ ?1 :name @v $v",
        "line\nbreak\ttab",
        "\xd0\xb8\xd0\xbc\xd1\x8f \xe2\x98\x85",
        "",
        std::string("nul\0inside", 10),
    };
    {
        Prefs p(file);
        // Each text serves once as a key and once as a value, the last key taking the first text,
        // so both columns see every awkward string.
        for (size_t i = 0; i < texts.size(); ++i) p.setString(texts[i], texts[(i + 1) % texts.size()]);
        ASSERT_TRUE(p.flush());
    }
    Prefs p(file);
    ASSERT_TRUE(p.ok()) << p.error();
    // An equal count shows that no two keys were merged, for instance by being cut short at a zero
    // byte.
    ASSERT_EQ(p.keys().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(p.hasKey(texts[i])) << texts[i];
        EXPECT_EQ(p.getString(texts[i]), texts[(i + 1) % texts.size()]) << texts[i];
    }
}

TEST_F(PrefsTest, FlushFailingPartWayLeavesThePreviousFlushAndCanBeRetried) {
    // Statement 1 starts the transaction, 2..5 write the four changed keys, 6 commits.
    for (int failAt : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE("failing statement " + std::to_string(failAt));
        // The round before ended with all changes saved. Without a new file its key "d" would
        // still be there, and the baseline check would count four keys instead of three.
        fs::remove(file);
        writeBaseline();
        Prefs p(file);
        changeEverything(p);
        // The hook is asked about each statement by number, and returning false makes that one
        // fail. It is set after the baseline was written, so only the flush under test is hit.
        p.setFlushHook([failAt](int statement) { return statement != failAt; });
        Log::clear();
        EXPECT_FALSE(p.flush());
        EXPECT_TRUE(loggedErrorContaining(file));
        // The game keeps seeing its own changes...
        EXPECT_EQ(p.getInt("a"), 2);
        EXPECT_FALSE(p.hasKey("b"));
        EXPECT_TRUE(p.hasPendingChanges());
        // ...while the file holds exactly the previous flush.
        expectBaseline();

        // Nothing is set again before the retry: the failed flush must have kept all four changes
        // pending.
        p.setFlushHook(nullptr);
        EXPECT_TRUE(p.flush());
        Prefs reopened(file);
        EXPECT_EQ(reopened.getInt("a"), 2);
        EXPECT_FALSE(reopened.hasKey("b"));
        EXPECT_EQ(reopened.getString("c"), "now text");
        EXPECT_EQ(reopened.getInt("d"), 4);
    }
}

TEST_F(PrefsTest, WritesCountTheFlushesThatReachedTheFile) {
    Prefs p(file);
    // With nothing pending a flush succeeds without touching the file, so the count stays at 0.
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(p.writes(), 0) << "nothing was pending";
    p.setInt("coins", 10);
    ASSERT_TRUE(p.flush());
    auto size = fs::file_size(file);
    // The same size at once after: only the count tells the two saves apart.
    p.setInt("coins", 11);
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_EQ(p.writes(), 2);
    p.setInt("coins", 12);
    // Fails the first key write, after the transaction has begun, so there is something to undo.
    p.setFlushHook([](int statement) { return statement != 2; });
    EXPECT_FALSE(p.flush());
    EXPECT_EQ(p.writes(), 2) << "a failed flush left the file as it was";
    p.setFlushHook(nullptr);
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(p.writes(), 3);

    Prefs memory("");
    memory.setInt("coins", 1);
    EXPECT_TRUE(memory.flush());
    EXPECT_EQ(memory.writes(), 0) << "an in-memory store has no file";
}

TEST_F(PrefsTest, CrashInTheMiddleOfAFlushLeavesThePreviousFlush) {
    // Enough data that SQLite must rewrite pages of the file before the commit,
    // so only its journal can bring the previous flush back.
    constexpr int kBig = 3000;
    // 3000 values of 1500 bytes make about 4.5 MB for each version of the data.
    auto bigKey = [](int i) { return "big" + std::to_string(i); };
    {
        Prefs p(file);
        for (int i = 0; i < kBig; ++i) p.setString(bigKey(i), std::string(1500, 'a'));
        p.setInt("a", 1);
        ASSERT_TRUE(p.flush());
    }
    std::string before = readBytes(file);
    EXPECT_EXIT(
        {
            Prefs p(file);
            for (int i = 0; i < kBig; ++i) p.setString(bigKey(i), std::string(1500, 'z'));
            p.setInt("a", 2);
            p.setFlushHook([](int statement) {
                // Statement 1500 is about halfway through the writes. _Exit runs no destructors,
                // so nothing is rolled back or closed, and the file and its journal stay as a
                // killed process would leave them. It runs in a child process, so the test itself
                // lives on.
                if (statement == kBig / 2) std::_Exit(7);
                return true;
            });
            p.flush();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    ASSERT_NE(readBytes(file), before) << "the crash came before anything reached the file";

    Prefs p(file);
    ASSERT_TRUE(p.ok()) << p.error();
    // The 3000 big keys and "a". Each value is then checked, since a partly undone flush would
    // show as a mix of 'a' and 'z' texts.
    EXPECT_EQ(p.keys().size(), kBig + 1u);
    EXPECT_EQ(p.getInt("a"), 1);
    for (int i = 0; i < kBig; ++i) ASSERT_EQ(p.getString(bigKey(i)), std::string(1500, 'a')) << bigKey(i);
}

TEST_F(PrefsTest, FileThatIsNotAStoreIsNeverOverwritten) {
    auto garbage = [&] { writeBytes(file, std::string(5000, '\x5a') + "the player's save, not a database"); };
    // A valid SQLite file without the store's table, so opening it succeeds and only a look at its
    // contents tells it is not ours.
    auto foreignDatabase = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE scores (who TEXT, points INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto damagedStore = [&] {
        {
            Prefs p(file);
            for (int i = 0; i < 300; ++i) p.setString("key" + std::to_string(i), std::string(100, 'v'));
            p.flush();
        }
        // An SQLite file starts with a 100-byte header. Leaving that whole means the file still
        // looks like a database and the damage shows only when the schema is read.
        std::string bytes = readBytes(file);
        // Keep the header, wreck the schema page.
        for (size_t i = 100; i < 4096 && i < bytes.size(); ++i) bytes[i] = '\xab';
        writeBytes(file, bytes);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    for (const Case& c : {Case{"garbage", garbage}, Case{"foreign database", foreignDatabase},
                          Case{"damaged store", damagedStore}}) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        c.make();
        // Compared again after the store is closed, so a write made on opening, flushing or
        // closing would show.
        std::string before = readBytes(file);
        Log::clear();
        {
            Prefs p(file);
            EXPECT_FALSE(p.ok());
            EXPECT_NE(p.error().find(file), std::string::npos) << p.error();
            EXPECT_TRUE(loggedErrorContaining(file));
            // The game still runs on an in-memory store.
            p.setString("Player", "new");
            EXPECT_EQ(p.getString("Player"), "new");
            // The change is held only in memory, and the failed flush is how the caller learns
            // that it will not last.
            EXPECT_FALSE(p.flush());
        }
        EXPECT_EQ(readBytes(file), before);
        EXPECT_FALSE(fs::exists(file + "-journal"));
    }
}

TEST_F(PrefsTest, StoreInAMissingFolderReportsAndRunsInMemory) {
    Prefs p((dir / "no" / "such" / "folder" / "save.db").string());
    EXPECT_FALSE(p.ok());
    p.setInt("k", 3);
    EXPECT_EQ(p.getInt("k"), 3);
    // SQLite does not create missing folders, so there is no file to save to.
    EXPECT_FALSE(p.flush());
}

}  // namespace

TEST_F(PrefsTest, SavesWaitForAnotherConnectionAndRetryAfterALockHeldTooLong) {
    writeBaseline();
    struct Case {
        const char* name;
        const char* lock;
    };
    // A reader blocks the commit; a writer blocks the start of the transaction.
    for (const Case& c : {Case{"reader", "BEGIN; SELECT count(*) FROM prefs"}, Case{"writer", "BEGIN IMMEDIATE"}}) {
        SCOPED_TRACE(c.name);
        // Exclusive access keeps out a second game, not other SQLite connections, so the lock
        // below can still be taken.
        Prefs p(file, Prefs::Access::Exclusive);
        OtherConnection other(file);
        ASSERT_TRUE(other.exec(c.lock));
        p.setInt("a", 5);
        // Ends the other transaction from a second thread while flush() below is waiting, so the
        // store's usual wait must be longer than this delay.
        std::thread ends = other.endLater(200);
        EXPECT_TRUE(p.flush()) << p.problem();
        ends.join();

        // Held past the wait: the save fails, says so, and the next one goes through.
        p.setBusyTimeout(50);
        // This time nobody ends the lock during the flush, so the shortened wait runs out.
        ASSERT_TRUE(other.exec(c.lock));
        p.setInt("a", 6);
        EXPECT_FALSE(p.flush());
        EXPECT_FALSE(p.saving());
        EXPECT_NE(p.problem().find(file), std::string::npos) << p.problem();
        // The failed change is still pending, so once the lock is gone the next flush writes it
        // without another setInt.
        ASSERT_TRUE(other.exec("COMMIT"));
        EXPECT_TRUE(p.flush());
        EXPECT_TRUE(p.saving());
        EXPECT_EQ(p.problem(), "");
        // A separate store reads the value back from disk while the first is still open.
        EXPECT_EQ(Prefs(file).getInt("a"), 6);
    }
}

TEST_F(PrefsTest, AStoreLockedAtStartIsWaitedFor) {
    writeBaseline();
    OtherConnection other(file);
    // An exclusive transaction shuts out readers too, so even loading the keys has to wait, not
    // just saving.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    std::thread ends = other.endLater(300);
    // The constructor itself blocks until the other thread ends the transaction; that thread must
    // therefore be started first.
    Prefs p(file, Prefs::Access::Exclusive);
    ends.join();
    ASSERT_TRUE(p.ok()) << p.error();
    EXPECT_EQ(p.getInt("a"), 1);
    p.setInt("a", 2);
    EXPECT_TRUE(p.flush());
}

TEST_F(PrefsTest, OneGameHoldsTheStoreAndASecondRunsWithoutSaving) {
    writeBaseline();
    {
        Prefs first(file, Prefs::Access::Exclusive);
        ASSERT_TRUE(first.ok()) << first.error();
        // Both stores are in one process, so the claim must tell two holders in the same process
        // apart; a lock owned by the process as a whole would let the second one in.
        Prefs second(file, Prefs::Access::Exclusive);
        EXPECT_FALSE(second.ok());
        EXPECT_NE(second.error().find("another copy"), std::string::npos) << second.error();
        // It starts from the saved progress but never writes over the first one's.
        EXPECT_EQ(second.getInt("a"), 1);
        second.setInt("a", 9);
        EXPECT_FALSE(second.flush());
        first.setInt("a", 3);
        EXPECT_TRUE(first.flush());
    }
    // The first store's 3, not the 9 that the second could only keep in memory.
    EXPECT_EQ(Prefs(file).getInt("a"), 3);

    // A holder killed on the spot leaves the store free for the next start.
    pid_t pid = fork();
    // The child leaves through _Exit, so the store's destructor never runs and only the end of the
    // process can free the claim. Its exit code says whether it held the store, and it never
    // returns into the test runner.
    if (pid == 0) {
        Prefs held(file, Prefs::Access::Exclusive);
        std::_Exit(held.ok() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Without a child that really held the store, the opening below would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Prefs next(file, Prefs::Access::Exclusive);
    EXPECT_TRUE(next.ok()) << next.error();
}

TEST_F(PrefsTest, ADamagedStoreIsCopiedAsideAndWhatCanBeReadCarriedIntoAFreshOne) {
    constexpr int kKeys = 400;
    auto key = [](int i) { return "key" + std::to_string(i); };
    // The value follows from the key's number, so any key that survives can be checked by its name
    // alone: key27 holds 100 times 'b', as 27 % 26 is 1.
    auto value = [](int i) { return std::string(100, static_cast<char>('a' + i % 26)); };
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        bool readsSome;
    };
    // With pages of 4096 bytes, 8192 is exactly two pages, while 6000 is one page and 1904 bytes,
    // so that cut ends inside a page. Wrecking the schema page loses the way to the table, so
    // nothing is expected back.
    const Case cases[] = {
        {"cut at a page boundary", [](std::string& b) { b.resize(b.size() - 8192); }, true},
        {"cut inside a page", [](std::string& b) { b.resize(b.size() - 6000); }, true},
        {"cut to half", [](std::string& b) { b.resize(b.size() / 2); }, true},
        {"schema page wrecked", [](std::string& b) { std::fill(b.begin() + 100, b.begin() + 4096, '\xab'); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the last round's copy as well, since the name expected below ends in 1 every
        // time.
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            Prefs p(file);
            for (int i = 0; i < kKeys; ++i) p.setString(key(i), value(i));
            ASSERT_TRUE(p.flush());
        }
        std::string bytes = readBytes(file);
        c.damage(bytes);
        writeBytes(file, bytes);

        // A tool leaves it alone...
        EXPECT_FALSE(Prefs(file).ok());
        // Default access reports the damage but must not repair anything, so the file stays as it
        // was, byte for byte.
        EXPECT_EQ(readBytes(file), bytes);
        // ...the game keeps a copy and starts from what could be read.
        Prefs p(file, Prefs::Access::Exclusive);
        ASSERT_TRUE(p.ok()) << p.error();
        std::string copy = (dir / "save.damaged-1.db").string();
        EXPECT_NE(p.repairNote().find(copy), std::string::npos) << p.repairNote();
        EXPECT_EQ(readBytes(copy), bytes);
        size_t kept = p.keys().size();
        EXPECT_EQ(kept > 0, c.readsSome) << kept;
        // Some keys must be missing, which shows that the damage hit real data and not just unused
        // space.
        EXPECT_LT(kept, static_cast<size_t>(kKeys));
        // Must run before "new" is set: that key has no number after its third letter, and stoi
        // would throw. What was carried over has to be right, not merely present.
        for (auto& e : p.keys()) EXPECT_EQ(e.text, value(std::stoi(e.key.substr(3)))) << e.key;
        p.setString("new", "x");
        EXPECT_TRUE(p.flush());
        Prefs reread(file);
        EXPECT_TRUE(reread.ok()) << reread.error();
        // The carried keys and "new", read from the file itself, so the repaired store was saved
        // and not just held in memory.
        EXPECT_EQ(reread.keys().size(), kept + 1);
    }
}
