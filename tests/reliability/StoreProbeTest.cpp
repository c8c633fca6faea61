// Probes of the store against what the machine around the game does to it:
// other names for the same file, other programs holding it, names near the
// file-name limit, a file-size limit.
#include "tests/e2e/E2eFixture.h"

#include "engine/io/Prefs.h"
#include "tests/OtherConnection.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A run fed one piece of script at a time, so that the test can act between pieces.
class FedRun {
public:
    // The shell splits `args` as it stands, so the caller quotes the paths inside it; `out` and
    // `err` are quoted here and emptied by each start. The run's standard input is the pipe that
    // feed() writes to.
    FedRun(const std::string& args, const std::string& out, const std::string& err) {
        std::string cmd = std::string("'") + SLAP_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
        pipe_ = ::popen(cmd.c_str(), "w");
    }
    void feed(const std::string& lines) {
        std::fputs(lines.c_str(), pipe_);
        // Without the flush the lines could sit in this process's buffer until finish(), and the
        // run would not get its piece before the test's next step.
        std::fflush(pipe_);
    }
    // The exit status once the script has ended.
    int finish() {
        // Closing the pipe ends the script: the run reads end of file, and pclose waits for it to
        // exit. Call this once and feed nothing afterwards. An end by signal gives -1.
        int raw = ::pclose(pipe_);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    FILE* pipe_ = nullptr;
};

class StoreProbeTest : public E2eTest {
protected:
    // The exit status expected of a run that ends with its progress unsaved.
    static constexpr int kNotSaved = 3;

    // A store holding a "Fans" record and `extra` long rows after it.
    std::string seeded(const std::string& file, int extra = 0) const {
        // The Prefs closes on return, so the file is free for whatever the test opens on it next.
        eng::Prefs p(file);
        p.setString("Fans", "kept");
        for (int i = 0; i < extra; ++i) p.setString("extra" + std::to_string(i), std::string(100, 'e'));
        EXPECT_TRUE(p.flush());
        return file;
    }

    // A run of `script` in `folder`, the store named `prefs` from there.
    BinaryRun runIn(const std::string& folder, const std::string& prefs, const std::string& script,
                    const std::string& limits = "") const {
        std::string file = write("script.txt", script);
        std::string out = path("stdout.txt"), err = path("stderr.txt");
        // `limits` is pasted in front of the binary, so it can be a wrapping command (`timeout 60
        // `) or a shell setting with its own semicolon (`ulimit -f 8; `), which the binary
        // inherits. bash is named because the unit of `ulimit -f` differs between shells. The
        // whole command goes inside double quotes, so no part of it may contain one.
        std::string cmd = "cd '" + folder + "' && " + limits + "'" + SLAP_BINARY + "' run --seed 7 --script '" + file +
                          "' --prefs '" + prefs + "' >'" + out + "' 2>'" + err + "'";
        int raw = std::system(("bash -c \"" + cmd + "\"").c_str());
        BinaryRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = read(out);
        run.err = read(err);
        return run;
    }

    FedRun fed(const std::string& prefs) const {
        return FedRun("run --seed 7 --script - --prefs '" + prefs + "'", path("stdout.txt"), path("stderr.txt"));
    }
};

TEST_F(StoreProbeTest, ASecondGameOnTheSameFileNeverWritesWhateverNameItUses) {
    std::string store = seeded(path("store.db"));
    fs::create_directories(path("elsewhere"));
    fs::create_symlink(store, path("elsewhere/link.db"));
    fs::create_hard_link(store, path("elsewhere/hard.db"));
    struct Case {
        const char* label;
        std::string folder, name;  // the second game's working folder and its name for the store
        bool lockFileDeleted = false;
    };
    // The hard link is the hardest case for a check by name: following links turns link.db into
    // store.db, but hard.db is an equal name of the same file and leads nowhere else.
    const Case cases[] = {
        {"the same name", path(""), store},
        {"a relative name", path(""), "./store.db"},
        {"a symbolic link", path(""), path("elsewhere/link.db")},
        {"a hard link", path("elsewhere"), "hard.db"},
        {"a lock file beside it deleted", path(""), store, true},
    };
    eng::Prefs first(store, eng::Prefs::Access::Exclusive);  // the game that holds it
    ASSERT_TRUE(first.ok()) << first.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        // With the error code, a lock file that does not exist is no failure.
        if (c.lockFileDeleted) fs::remove(store + ".lock", ec);
        std::string before = read(store);
        // Losing focus makes the game save, so the script gives the second game a real occasion to
        // write; an unchanged file would prove little without it.
        BinaryRun run = runIn(c.folder, c.name, "frames 2\napp blur\nframes 2\n");
        EXPECT_EQ(run.status, kNotSaved) << run.err;
        EXPECT_NE(run.err.find("another copy of the game"), std::string::npos) << run.err;
        EXPECT_TRUE(read(store) == before) << "the store was written";
    }
    // The first one goes on saving.
    first.setString("Fans", "mine");
    EXPECT_TRUE(first.flush()) << first.problem();
    // Read through a fresh Prefs, so the value has to come from the file and not from what `first`
    // holds in memory.
    EXPECT_EQ(eng::Prefs(store).getString("Fans"), "mine");
}

TEST_F(StoreProbeTest, AStoreHeldByAnotherProgramAtStartIsOpenedAtTheNextSave) {
    struct Case {
        const char* label;
        bool progress;  // the store already holds a game
    };
    for (const Case& c : {Case{"a new store", false}, Case{"a store with progress", true}}) {
        SCOPED_TRACE(c.label);
        std::string store = path(std::string(c.progress ? "old" : "new") + ".db");
        if (c.progress)
            seeded(store);
        else
            ASSERT_TRUE(eng::Prefs(store).ok());
        std::string before = read(store);
        OtherConnection other(store);
        ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        // Taken before the run starts, so the lock is held until at least 4.5 seconds from here,
        // launch included. Keep that longer than the game's own wait at its start, or the game
        // would get the store after all and have no trouble to report.
        auto started = std::chrono::steady_clock::now();
        FedRun run = fed(store);
        run.feed("frames 2\n");
        // Held past the start's wait, gone a moment later.
        std::this_thread::sleep_until(started + std::chrono::milliseconds(4500));
        ASSERT_TRUE(other.exec("COMMIT"));
        run.feed("frames 2\napp blur\nframes 2\n");
        int status = run.finish();
        std::string err = read(path("stderr.txt"));
        EXPECT_NE(err.find("progress is not being saved"), std::string::npos) << err;
        if (c.progress) {
            // The game started from nothing: what the file holds is never written over.
            EXPECT_EQ(status, kNotSaved) << err;
            EXPECT_NE(err.find("start the game again"), std::string::npos) << err;
            EXPECT_TRUE(read(store) == before) << "the store was written";
        } else {
            // An empty store has no progress to lose, so the save at the blur may open and write
            // it. The exit status tells how saving ended, not that it failed once.
            EXPECT_EQ(status, 0) << err;
            EXPECT_NE(err.find("saving works again"), std::string::npos) << err;
            EXPECT_TRUE(eng::Prefs(store).hasKey("Player"));
        }
    }
}

TEST_F(StoreProbeTest, ASaveThatFailsAndOneThatWorksAreEachToldWhenTheyHappen) {
    std::string store = seeded(path("store.db"));
    OtherConnection other(store);
    FedRun run = fed(store);
    run.feed("frames 2\n");
    // Time for the game to open the store before it is locked; locked sooner, this would turn into
    // the held-at-start case of the test above.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    run.feed("app blur\nframes 2\napp focus\nframes 2\n");
    // The lock has to outlast the save's wait for it: released while the save still waited, it
    // would let the save through and there would be no failure to tell.
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    ASSERT_TRUE(other.exec("COMMIT"));
    run.feed("app blur\nframes 2\n");
    int status = run.finish();
    std::string err = read(path("stderr.txt"));
    EXPECT_EQ(status, 0) << err;
    size_t failed = err.find("progress is not being saved");
    ASSERT_NE(failed, std::string::npos) << err;
    // Searched from the failure onwards, so that the good news has to come after the bad.
    EXPECT_NE(err.find("saving works again", failed), std::string::npos) << err;
}

TEST_F(StoreProbeTest, ADamagedStoreWithANameNearTheLimitIsMended) {
    long longest = ::pathconf(path("").c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 20);
    // Lengths of the whole name: the copy's name fits, passes the limit, and the
    // longest a store can have with room for the journal SQLite writes beside it.
    for (long length : {longest - 15, longest - 9, longest - 8}) {
        // With a limit of 255 the lengths are 240, 246 and 247. The ten characters of ".damaged-1"
        // make 250, which fits, then 256 and 257, which do not; "-journal" adds eight, so 247 just
        // reaches 255.
        SCOPED_TRACE(length);
        fs::path folder = scratch_.path() / ("n" + std::to_string(length));
        fs::create_directories(folder);
        std::string name = std::string(static_cast<size_t>(length) - 3, 's') + ".db";
        std::string store = seeded((folder / name).string(), 300);
        // The 300 rows hold 30,000 characters, so losing 5000 bytes damages the tail and leaves
        // most of the file. Fans was written before those rows and is expected to survive.
        fs::resize_file(store, fs::file_size(store) - 5000);
        std::string damaged = read(store);
        // A mending that never ended would be stopped after a minute with status 124, and so fail
        // the test instead of hanging it.
        BinaryRun run = runIn(folder.string(), store, "frames 2\nrecord Fans\n", "timeout 60 ");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.json().at(0)["stored"], "kept") << run.out;
        bool kept = false;
        // The copy is known by its mark and its bytes, not by its full name, because the plain
        // name plus the mark is too long in two of the three cases.
        for (auto& entry : fs::directory_iterator(folder)) {
            std::string file = entry.path().filename().string();
            EXPECT_LE(file.size(), static_cast<size_t>(longest));
            if (file.find(".damaged-1") != std::string::npos && read(entry.path().string()) == damaged) kept = true;
        }
        EXPECT_TRUE(kept) << "no copy of the damaged store";
    }
}

TEST_F(StoreProbeTest, AFileSizeLimitIsASaveFailureLikeAnyOther) {
    // A store past the limit can be read, not written or copied.
    std::string store = seeded(path("store.db"), 300);
    std::string before = read(store);
    // bash counts in units of 1024 bytes, so no file may grow past 8192. Going over raises
    // SIGXFSZ, which by default kills the process, so the status checked below also shows that the
    // game lived to report the failure. The limit covers the redirected output too: keep the
    // script short.
    BinaryRun run = runIn(path(""), store, "frames 2\napp blur\nframes 2\n", "ulimit -f 8; ");
    EXPECT_EQ(run.status, kNotSaved) << run.err;
    EXPECT_NE(run.err.find("progress is not being saved"), std::string::npos) << run.err;
    EXPECT_TRUE(read(store) == before) << "the store was written";
    eng::Prefs reread(store);
    EXPECT_TRUE(reread.ok()) << reread.error();

    // Damaged too: the copy aside cannot be made, and none is left half made.
    fs::resize_file(store, fs::file_size(store) - 5000);
    // The cut changed the file, so the bytes to compare with are taken again.
    before = read(store);
    // No blur this time: the trouble has to show from the start alone.
    run = runIn(path(""), store, "frames 2\n", "ulimit -f 8; ");
    EXPECT_EQ(run.status, kNotSaved) << run.err;
    EXPECT_NE(run.err.find("cannot copy it aside"), std::string::npos) << run.err;
    EXPECT_TRUE(read(store) == before) << "the store was written";
    EXPECT_FALSE(fs::exists(path("store.damaged-1.db")));
}

TEST_F(StoreProbeTest, AStoreThatIsAFolderMakesNothingBesideIt) {
    fs::create_directories(path("saves/store.db"));
    BinaryRun run = runIn(path(""), path("saves/store.db"), "frames 2\n");
    EXPECT_EQ(run.status, kNotSaved) << run.err;
    EXPECT_NE(run.err.find("saves/store.db"), std::string::npos) << run.err;
    // The recursive listing covers the inside of the folder as well as its neighbours, so a lock
    // file, journal or copy in either place would show up.
    std::vector<std::string> made;
    for (auto& entry : fs::recursive_directory_iterator(path("saves"))) made.push_back(entry.path().string());
    EXPECT_EQ(made, std::vector<std::string>{path("saves/store.db")});
}

TEST_F(StoreProbeTest, ASimulationStoppedOnTheWayLeavesNoCopyOfTheStoreBehind) {
    std::string store = seeded(path("store.db"));
    fs::create_directories(path("tmp"));
    for (const char* sig : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(sig);
        // TMPDIR points the run's temporary files at a folder of the test's own, which can then be
        // listed. `timeout` sends the signal after two seconds and returns 124 when it had to,
        // even if the run then exits by itself; the thousand hours are there to outlast those
        // seconds.
        std::string cmd = "TMPDIR='" + path("tmp") + "' timeout -s " + sig + " 2 '" + SLAP_BINARY +
                          "' sim --hours 1000 --policy idle --prefs '" + store + "' --out '" + path("out") +
                          "' >/dev/null 2>&1";
        int raw = std::system(cmd.c_str());
        EXPECT_EQ(WEXITSTATUS(raw), 124) << "the simulation was not stopped by the signal";
        std::vector<std::string> left;
        for (auto& entry : fs::directory_iterator(path("tmp"))) left.push_back(entry.path().string());
        EXPECT_TRUE(left.empty()) << left.front();
        // Cleared so that what one signal left behind is not blamed on the next.
        for (auto& name : left) fs::remove_all(name);
    }
}

}  // namespace
