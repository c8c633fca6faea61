/*
 * Runs the built game as a separate process and judges it from outside, by its exit status,
 * output, log, pictures and stored records. Most tests go through run(), which blocks in a shell
 * and hands back status and text together; the signal test needs a live process, so it goes
 * start(), waitFor() on the log, kill, then waitExit(). The scratch folder is the shared state:
 * file names recur within a test, so the order of runs and removals matters. The last test
 * launches nothing and asks the display class directly how it judges a renderer name.
 */
#include "tests/e2e/E2eFixture.h"

#include "engine/io/StoreLock.h"
#include "app/window/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The real binary, drawing offscreen with the software renderer and no sound
// card, its default store folder inside the test's scratch folder.
class FrontEndTest : public E2eTest {
protected:
    // Shell assignments to put before a command, hence the trailing space. Where a variable is
    // assigned twice the later one wins, so a caller can append its own SDL_AUDIODRIVER. The
    // folder stands in single quotes and so must not contain one.
    std::string env() const {
        return "SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software "
               "SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + path("data") + "' ";
    }

    // `slapduel ARGS` under `prefix` (environment settings or a wrapper command).
    BinaryRun run(const std::string& prefix, const std::string& args) const {
        // Both files are overwritten by the next run; the result keeps their text, so an earlier
        // BinaryRun stays valid.
        std::string out = path("stdout.txt"), err = path("stderr.txt");
        // The prefix stays outside the quotes so that the shell reads it as assignments or as a
        // wrapper command. Input comes from /dev/null, so the run can't wait on a terminal.
        std::string cmd = prefix + "'" + SLAP_BINARY + "' " + args + " </dev/null >'" + out + "' 2>'" + err + "'";
        int raw = std::system(cmd.c_str());
        BinaryRun r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. An end by a signal becomes -1, which no normal exit can give.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = read(out);
        r.err = read(err);
        return r;
    }

    BinaryRun shots(const std::string& scriptText, const std::string& outDir) const {
        // Content folder and seed are fixed, so that pictures depend on the script alone.
        std::string content = std::string(SLAP_TEST_DATA_DIR) + "/window-content";
        return run(env(), "shot --seed 3 --content '" + content + "' --script '" + write("shots.txt", scriptText) +
                              "' --out '" + outDir + "'");
    }

    // Starts `slapduel ARGS` in the background and returns its process id.
    pid_t start(const std::vector<std::string>& args) const {
        // The child becomes the game through execv with no shell between, so the returned pid is
        // the game's own and a signal sent to it reaches the game. A failed fork returns -1, which
        // the caller has to check. The child's settings repeat those of env().
        pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_DATA_HOME", path("data").c_str(), 1);
            // The pointers lead into `args`, which stays alive until execv replaces the process.
            // execv needs the closing null to find the end.
            std::vector<char*> argv{const_cast<char*>(SLAP_BINARY)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execv(SLAP_BINARY, argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffers copied from
            // the test process, which must not run twice; 127 is the shell's code for a command
            // not found.
            _exit(127);
        }
        return pid;
    }

    // Waits until `file` holds `text`; false after `seconds`.
    static bool waitFor(const std::string& file, const std::string& text, double seconds) {
        // The steady clock keeps the limit right when the system time is changed.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (read(file).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The exit status, or -1 when it did not end normally within `seconds`.
    static int waitExit(pid_t pid, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // WNOHANG returns 0 while the child still runs, so the loop can keep to its limit.
            // Once the pid matches, the child is reaped and must not be waited for again.
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // SIGKILL can't be caught, so the blocking wait after it ends; together they leave neither
        // a running game nor a zombie behind for the next test.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    // One line of the store tool's answer for `key`, or empty.
    std::string stored(const std::string& prefs, const std::string& key) const {
        // The answer keeps the tool's line end, which a caller must strip before writing the value
        // back. A failed call looks the same as an empty answer.
        BinaryRun r = run("", "prefs '" + prefs + "' get " + key);
        return r.status == 0 ? r.out : std::string();
    }
};

// Converting first gives fixed places for the channels, whatever format the PNG was decoded to.
// The pitch is in bytes and may include padding, so it is divided by 4 for the row length: with a
// pitch of 3000, the point (375, 667) is index 667 * 750 + 375 = 500625. The point must lie inside
// the surface.
uint32_t pixel(SDL_Surface* s, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t p = static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return p;
}

TEST_F(FrontEndTest, ShotWritesOnePictureForEachShotLineShowingTheGame) {
    BinaryRun r = shots("frames 2\nshot start\nframes 2\nshot later\n", path("pics"));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"start", "later"}) {
        SDL_Surface* s = IMG_Load(path(std::string("pics/") + name + ".png").c_str());
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, 750);
        EXPECT_EQ(s->h, 1334);
        // The first point is the centre of the 750 x 1334 picture. The background 0x203040 has red
        // 32 and green 48, far below the 150 asked of the box and the bar, so an empty scene can't
        // pass.
        uint32_t box = pixel(s, 375, 667), bar = pixel(s, 375, 167), sky = pixel(s, 50, 400);
        EXPECT_GT((box >> 16) & 0xff, 150u) << name << ": the box in front of the camera is missing";
        EXPECT_GT((bar >> 8) & 0xff, 150u) << name << ": the green bar is missing";
        EXPECT_EQ(sky & 0xffffff, 0x203040u) << name << ": the background is not the camera's colour";
        SDL_FreeSurface(s);
    }
}

TEST_F(FrontEndTest, ShotsOfTheSameRunAreTheSameToTheByte) {
    // Separate folders keep the second run from replacing the first run's picture.
    ASSERT_EQ(shots("frames 3\nshot a\n", path("one")).status, 0);
    ASSERT_EQ(shots("frames 3\nshot a\n", path("two")).status, 0);
    std::string one = read(path("one/a.png")), two = read(path("two/a.png"));
    // Without this, two empty reads would count as equal pictures.
    EXPECT_FALSE(one.empty());
    EXPECT_TRUE(one == two) << "two runs of one script drew different pictures";
}

TEST_F(FrontEndTest, ShotNamesStayInsideTheFolderAndShotIsNoCommandOfAPlainRun) {
    BinaryRun bad = shots("frames 1\nshot ../escaped\n", path("pics"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(path("escaped.png")));

    BinaryRun plain = script("shot x\n");
    EXPECT_EQ(plain.status, 2);
    EXPECT_NE(plain.err.find("line 1: pictures come only from a screenshot run: slapduel shot"), std::string::npos)
        << plain.err;
}

// The fourth field of the player's record: the diamonds, which a short run leaves alone.
std::string diamonds(const std::string& record) {
    // Cuts the record at its first '|' and splits the rest at commas: "5,6,7,77,9|x" gives "77".
    // Fewer than four fields give an empty string, which the caller treats as a failure.
    std::vector<std::string> fields;
    std::stringstream in(record.substr(0, record.find('|')));
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    return fields.size() > 3 ? fields[3] : "";
}

TEST_F(FrontEndTest, AQuitSignalSavesAndTheNextStartLoadsTheSameProgress) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        // A store with progress of its own: the default record with 77 diamonds.
        std::string prefs = path("store-" + std::to_string(sig) + ".db"), log = path("play.log");
        ASSERT_EQ(run("", "run --prefs '" + prefs + "' --script '" + write("one.txt", "frames 1\n") + "'").status, 0);
        std::string record = stored(prefs, "Player");
        ASSERT_FALSE(diamonds(record).empty()) << record;
        // Steps past three commas to the start of the fourth field, then replaces up to the next
        // comma: in "5,6,7,0,9" `at` goes 2, 4, 6 and the result is "5,6,7,77,9". The check above
        // has made sure that the field exists; a comma must follow it.
        size_t at = 0;
        for (int i = 0; i < 3; ++i) at = record.find(',', at) + 1;
        record.replace(at, record.find(',', at) - at, "77");
        while (!record.empty() && record.back() == '\n') record.pop_back();
        ASSERT_EQ(run("", "prefs '" + prefs + "' set Player '" + record + "'").status, 0);
        // Only a save at the quit writes the name back.
        ASSERT_EQ(run("", "prefs '" + prefs + "' delete name").status, 0);

        // Both signals use the same log name. A "start-up finished" left from the first round
        // would end the wait at once and send the signal too early.
        std::filesystem::remove(log);
        pid_t pid = start({"play", "--seed", "5", "--prefs", prefs, "--log", log});
        ASSERT_GT(pid, 0);
        // The window opens in the loading scene; the main scene has the save to make.
        ASSERT_TRUE(waitFor(log, "start-up finished", 30)) << read(log);
        kill(pid, sig);
        // A process that dies of the signal itself yields -1 here, so 0 means that the game caught
        // it and exited by its own path.
        EXPECT_EQ(waitExit(pid, 30), 0) << "the game did not end cleanly on the signal";

        EXPECT_FALSE(stored(prefs, "name").empty()) << "the quit did not save";
        std::string saved = stored(prefs, "Player");
        // 77 was put there by hand, so a run that started from a fresh record instead of the
        // stored one would show up here.
        EXPECT_EQ(diamonds(saved), "77") << "the window's run did not keep the loaded progress: " << saved;
        BinaryRun next = run("", "run --prefs '" + prefs + "' --script '" +
                                     write("rec.txt", "frames 1\nrecord Player\n") + "'");
        ASSERT_EQ(next.status, 0) << next.err;
        auto j = nlohmann::json::parse(next.out);
        // One frame after loading, the record in memory must match the one in the store.
        EXPECT_EQ(j["memory"], j["stored"]) << "the next start did not load what the quit saved";
        EXPECT_EQ(diamonds(j["memory"].get<std::string>()), "77");
    }
}

struct StartCase {
    const char* audioDriver;
    const char* sound;  // what the start line says of it
};

TEST_F(FrontEndTest, BareOptionsPlayAndTheWindowSaysWhereTheSaveIsHowToQuitAndIfThereIsSound) {
    const StartCase cases[] = {{"dummy", "; sound on"},
                               {"no-such-driver", "; no sound output found"},
                               // A sound system that starts but has no device to open: the mixer fails.
                               {"alsa AUDIODEV=no-such-device", "; no sound output found"}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.audioDriver);
        // The driver text goes to the shell unquoted, so the "alsa AUDIODEV=no-such-device" case
        // splits into two assignments. Standing after env(), it overrides the dummy driver set
        // there. No --prefs is given, so the store lands in the default place under the scratch
        // data folder.
        BinaryRun r = run(env() + "SDL_AUDIODRIVER=" + c.audioDriver + " ", "--seconds 0.3 --skip-tutorial");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find("saving to " + path("data") + "/SlapDuel/prefs.db;"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("close the window or press Ctrl-C to quit"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.sound), std::string::npos) << r.out;
    }
}

TEST_F(FrontEndTest, PlayingWithoutADisplaySaysSoAndAStoreInUseIsNotWrittenOver) {
    std::string prefs = path("held.db");
    // This run creates the store and has to come before the lock is taken; its bytes are then the
    // measure for the comparison at the end.
    ASSERT_EQ(run("", "run --prefs '" + prefs + "' --script '" + write("one.txt", "frames 1\n") + "'").status, 0);
    std::string before = read(prefs);
    // Held by the test process while the game runs as another, and declared at test scope so that
    // it outlives that run.
    eng::StoreLock lock;  // the copy of the game that holds it
    std::string why;
    ASSERT_EQ(lock.acquire(prefs, why), eng::StoreLock::Result::Held) << why;
    BinaryRun r = run(env(), "play --seconds 0.5 --prefs '" + prefs + "'");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("another copy of the game is using '" + prefs + "'"), std::string::npos) << r.err;
    EXPECT_EQ(read(prefs), before);
}

TEST_F(FrontEndTest, TheWindowOpensAndPlaysUnderXvfb) {
    // The program may be installed where no server can start, so both are tried, and a machine
    // lacking either skips the test instead of failing it.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("xvfb-run -a true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no X server can be started here";
    std::string prefs = path("xvfb.db"), log = path("xvfb.log");
    // The desktop's own libraries (D-Bus, the GL driver) keep a little memory to the end, which a
    // sanitizer build would call a leak of ours.
    BinaryRun r = run("xvfb-run -a -s '-screen 0 1280x1024x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                      "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" + path("data") + "' ",
                      "play --seconds 4 --prefs '" + prefs + "' --log '" + log + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // The command unset SDL_VIDEODRIVER, leaving the choice to SDL; the log has to confirm that it
    // took the X server.
    EXPECT_NE(read(log).find("x11 video"), std::string::npos) << "the window was not on the X server: " << read(log);
    EXPECT_NE(read(log).find("first frame presented"), std::string::npos) << read(log);
    EXPECT_NE(read(log).find("start-up finished"), std::string::npos) << "the loading scene led to the game";
    EXPECT_FALSE(stored(prefs, "Player").empty()) << "quitting the window did not save";
}

}  // namespace

// Xvfb's OpenGL is Mesa drawing with the processor: left to itself the window takes SDL's
// software renderer there, and --renderer chooses by hand.
TEST_F(FrontEndTest, OnADisplayWhoseOpenGlIsDrawnByTheProcessorTheWindowTakesTheSoftwareRenderer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (std::system("xvfb-run -a true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no X server can be started here";
    struct Case {
        const char* options;
        const char* renderer;
    };
    // No option and "automatic" must both settle on software here, while "opengl" must be obeyed
    // even though the processor draws it.
    for (const Case& c : {Case{"", "software renderer,"}, Case{"--renderer software", "software renderer,"},
                          Case{"--renderer automatic", "software renderer,"}, Case{"--renderer opengl", "opengl renderer"}}) {
        SCOPED_TRACE(c.options);
        std::string prefs = path("renderer.db"), log = path("renderer.log");
        // The cases share one log name; a renderer line from the case before could otherwise
        // answer for this one.
        std::remove(log.c_str());
        // SDL_RENDER_DRIVER is unset as well, since an inherited value could decide the renderer
        // in place of the option under test.
        BinaryRun r = run("xvfb-run -a -s '-screen 0 900x1482x24' env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER "
                          "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" + path("data") + "' ",
                          "play --seconds 1 --skip-tutorial --prefs '" + prefs + "' --log '" + log + "' " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(read(log).find(c.renderer), std::string::npos) << read(log);
    }
}

TEST(DisplayTest, OpenGlDrawnByTheProcessorIsToldByItsRendererName) {
    struct Case {
        const char* name;
        bool software;
    };
    // The names pin down the matching: "LLVMpipe" beside "llvmpipe (...)" asks that case be
    // ignored and that further words do no harm, while an Intel name that also begins with "Mesa"
    // must not count. An empty name, like the null one below, counts as not software.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Software Rasterizer (swrast)", true}, Case{"LLVMpipe", true},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window::Display::softwareRasteriser(c.name), c.software);
    }
    EXPECT_FALSE(window::Display::softwareRasteriser(nullptr));
}
