/*
 * Holds recent frame lines in a bounded ring of pieces and joins them into one replay on request.
 * The recorder asks wantsPiece() before a frame, opens a piece if told to, then adds the finished
 * line to the newest one.
 */
#include "app/replay/ReplayRing.h"

#include "app/replay/ReplayWriter.h"

#include <cmath>

namespace {

// Room for a piece's text up front: about a minute of window frames with a few taps.
constexpr size_t kPieceRoom = 64 * 1024;

}  // namespace

// One piece more than the time needs, as the newest is still filling: 600 seconds in pieces of 60
// asks for 11.
ReplayRing::ReplayRing(double keepSeconds, double pieceSeconds)
    : pieceSeconds_(pieceSeconds), pieces_(static_cast<size_t>(std::ceil(keepSeconds / pieceSeconds)) + 1) {}

void ReplayRing::begin(const ReplayHeader& header) {
    header_ = header;
    pieces_.clear();
    newest_ = nullptr;
    Piece& p = pieces_.push();
    newest_ = &p;
    p.start = header.start;
    p.frames = 0;
    p.seconds = 0;
    p.text.clear();
    p.text.reserve(kPieceRoom);
    p.save = header.records;
}

bool ReplayRing::wantsPiece() const { return pieces_.empty() || pieces_.back().seconds >= pieceSeconds_; }

void ReplayRing::openPiece(int64_t framesDone, const eng::Prefs& prefs) {
    Piece& p = pieces_.push();
    newest_ = &p;
    p.start = framesDone;
    p.frames = 0;
    p.seconds = 0;
    // The slot may still hold an old piece, so each field is reset.
    p.text.clear();
    p.text.reserve(kPieceRoom);
    ReplayHeader::readStore(prefs, p.save);
}

// Lines that come before any piece exists are dropped.
void ReplayRing::add(std::string_view lines, float step) {
    if (!newest_) return;
    Piece& p = *newest_;
    p.text += lines;
    p.seconds += step;
    ++p.frames;
}

void ReplayRing::write(std::string& out, std::string_view dumpLine) const {
    if (pieces_.empty()) return;
    // Start and records come from the oldest piece still held; the other header fields stay as
    // they were at boot.
    ReplayHeader h = header_;
    const Piece& oldest = pieces_.front();
    h.start = oldest.start;
    h.records = oldest.save;
    ReplayWriter::header(out, h);
    int64_t frames = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        out += pieces_[i].text;
        frames += pieces_[i].frames;
    }
    ReplayWriter::ending(out, dumpLine, frames);
}

double ReplayRing::seconds() const {
    double s = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) s += pieces_[i].seconds;
    return s;
}

size_t ReplayRing::bytes() const {
    size_t n = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) n += pieces_[i].text.size();
    return n;
}
