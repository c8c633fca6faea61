/*
 * Feeds made-up frames to a ring that keeps only the latest stretch of play, then parses what it
 * writes to check that it is a whole replay. The ring drops old play by the piece, and each piece
 * carries the store's records from its opening, so the oldest one left can serve as the start. A
 * stamp in the Player record shows which piece that was, and taps at known frames show whether
 * input was lost. The recorder is then checked for which files it keeps and removes in a folder.
 */
#include "app/replay/ReplayReader.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/ReplayRing.h"
#include "app/replay/ReplayWriter.h"

#include "engine/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"

#include "tests/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace {

constexpr float kStep = 1.0f / 60.0f;

ReplayHeader bootHeader(const eng::Prefs& store) {
    ReplayHeader h;
    h.build = "test";
    h.seed = 8;
    ReplayHeader::readStore(store, h.records);
    return h;
}

std::string player(const ReplayHeader& h) {
    // A key listed without a value gives "(none)", a key not listed at all "(missing)", so a
    // failure tells the two apart.
    for (const ReplayRecord& r : h.records)
        if (r.key == "Player") return r.present ? r.value : "(none)";
    return "(missing)";
}

// Plays `seconds` of frames into the ring as the recorder does, a tap every
// second, the store's Player record naming the frame each piece began at.
void play(ReplayRing& ring, eng::Prefs& store, int64_t& frame, float& lastStep, double seconds) {
    std::string line;
    eng::InputFrame input;
    float lastHeight = std::numeric_limits<float>::quiet_NaN();
    // Rounded because kStep as a float is slightly more than a sixtieth: 5 / kStep falls just
    // short of 300, and cutting it off would play 299 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
        if (ring.wantsPiece()) {
            // Stamped before the piece opens, since the piece takes the records as they are then.
            store.setString("Player", "from " + std::to_string(frame));
            ring.openPiece(frame, store);
            // NaN equals nothing, so the first frame of a piece cannot pass for unchanged from the
            // one before, which may be dropped later.
            lastStep = lastHeight = std::numeric_limits<float>::quiet_NaN();
        }
        input.clear();
        if (frame % 60 == 0) input.pointer.push_back({eng::PointerEvent::Kind::Down, {375, 667}});
        line.clear();
        ReplayWriter::frame(line, kStep, lastStep, eng::Canvas::kHeight, lastHeight, input, {});
        ring.add(line, kStep);
        ++frame;
    }
}

TEST(ReplayRingTest, TheRingHoldsTheLastMinutesAndWhatItHoldsIsAReplayFromItsOldestPiece) {
    eng::Prefs store("");
    store.setString("Player", "boot");
    ReplayRing ring(10, 2);
    ring.begin(bootHeader(store));
    int64_t frame = 0;
    float lastStep = std::numeric_limits<float>::quiet_NaN();
    struct Stage {
        double seconds;    // played in this stage
        int64_t start;     // the frame the written replay starts after
        const char* save;  // its Player record
    };
    const std::vector<Stage> stages = {
        {5, 0, "boot"},  // nothing dropped yet: the replay starts at boot
        {5, 0, "boot"},  // ten seconds and a piece: still all there
        // Six pieces of two seconds hold ten to twelve: the newest began at frame 960.
        {7, 360, "from 360"},
        {60, 3960, "from 3960"},
    };
    // The last stage ends at frame 4620: the newest piece began at 4560, and five pieces of 120
    // frames before it give 3960.
    for (const Stage& s : stages) {
        play(ring, store, frame, lastStep, s.seconds);
        SCOPED_TRACE("after frame " + std::to_string(frame));
        // Whole pieces are dropped, so up to one piece more than the ten seconds may be held; the
        // last term allows for rounding in the sum of steps.
        EXPECT_LE(ring.seconds(), 10 + 2 + 1e-3);
        std::string text;
        ring.write(text, {});
        ReplayReader reader;
        std::string why;
        ASSERT_TRUE(reader.parse(text, why)) << why;
        EXPECT_EQ(reader.header().start, s.start);
        EXPECT_EQ(player(reader.header()), s.save);
        EXPECT_EQ(reader.header().start + reader.frames(), frame);
        ReplayFrame f;
        int64_t taps = 0, frames = 0;
        while (reader.next(f)) {
            EXPECT_EQ(f.step, kStep);
            taps += static_cast<int64_t>(f.input.pointer.size());
            ++frames;
        }
        EXPECT_EQ(frames, reader.frames());
        // (n + 59) / 60 counts the multiples of 60 below n. For frames 360 to 1020 that is 17 - 6
        // = 11 taps.
        EXPECT_EQ(taps, (frame + 59) / 60 - (reader.header().start + 59) / 60) << "one tap a second, none lost";
    }
}

TEST(ReplayRingTest, ReplaysKeptBesideTheSaveAreTheNewestFiveAndOneARun) {
    ScratchDir dir("slap-ring");
    auto file = [&](const std::string& name) { return dir.path() / name; };
    for (int day = 1; day <= 6; ++day)
        std::ofstream(file("replay-2020010" + std::to_string(day) + "-000000.sd")) << "old";
    // Two of these match a replay's name at one end only, so a clean-up going by just the prefix
    // or just the extension would delete them.
    for (const char* other : {"prefs.db", "replay-notes.txt", "notes.sd"}) std::ofstream(file(other)) << "keep";
    eng::Engine engine;
    ReplayRecorder recorder(engine);
    recorder.keepRing();
    recorder.begin(bootHeader(engine.prefs()));
    std::string why;
    std::string first = recorder.keepBeside(dir.path().string(), {}, why);
    ASSERT_FALSE(first.empty()) << why;
    std::string again = recorder.keepBeside(dir.path().string(), "{\"frame\":0}", why);
    EXPECT_EQ(again, first) << "a run rewrites its one file";

    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    // The run's own file is one of the five, so four old ones stay and the first two days go. A
    // second file from the second call would have pushed out the third day as well.
    const std::set<std::string> expected = {"replay-20200103-000000.sd",
                                            "replay-20200104-000000.sd",
                                            "replay-20200105-000000.sd",
                                            "replay-20200106-000000.sd",
                                            std::filesystem::path(first).filename().string(),
                                            "prefs.db",
                                            "replay-notes.txt",
                                            "notes.sd"};
    EXPECT_EQ(left, expected);
    ReplayReader reader;
    ASSERT_TRUE(reader.load(first, why)) << why;
    EXPECT_EQ(reader.dump(), "{\"frame\":0}");
}

}  // namespace
