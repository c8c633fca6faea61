#pragma once
#include "app/replay/ReplayHeader.h"

#include "engine/util/BoundedRing.h"

#include <cstdint>
#include <string>
#include <string_view>

// The last minutes of play, in memory, as replay text in pieces of about a
// minute. Each piece begins with an explicit time step and notes the save as
// it stood when the piece began, so that the oldest piece can be dropped and
// what is left still makes a replay. Until the first piece goes, that replay
// starts at boot and replays exactly; later it starts from the save of its
// oldest piece (header `start` above 0), which is as near as a fresh game can get.
// Pieces reuse their room once the ring is full: a steady frame allocates nothing.
class ReplayRing {
public:
    static constexpr double kKeepSeconds = 600;
    static constexpr double kPieceSeconds = 60;

    explicit ReplayRing(double keepSeconds = kKeepSeconds, double pieceSeconds = kPieceSeconds);

    // Starts afresh at boot, from `header`.
    void begin(const ReplayHeader& header);
    // Whether the next frame should open a new piece (the newest is full, or there is none).
    bool wantsPiece() const;
    // Opens a piece that begins after frame `framesDone`, from the store as it is now.
    void openPiece(int64_t framesDone, const eng::Prefs& prefs);
    // One frame's lines (with its check, if any), lasting `step` seconds.
    void add(std::string_view lines, float step);

    // The replay of what the ring holds, with the final dump line when given.
    void write(std::string& out, std::string_view dumpLine) const;

    // What the ring holds: the seconds of play and the bytes of text.
    double seconds() const;
    size_t bytes() const;

private:
    struct Piece {
        int64_t start = 0;  // frames before it
        int64_t frames = 0;
        double seconds = 0;
        std::string text;
        std::vector<ReplayRecord> save;
    };

    double pieceSeconds_;
    ReplayHeader header_;
    eng::BoundedRing<Piece> pieces_;
    Piece* newest_ = nullptr;  // the room push() gave last
};
