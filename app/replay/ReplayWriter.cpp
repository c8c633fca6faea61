/*
 * Builds the replay's text by appending to the caller's string, keeping no state of its own. A
 * whole replay is header(), then a frame() line per frame with check() lines between, then
 * ending(). What must be remembered from one frame to the next, the last step and height, belongs
 * to the caller and is updated through references.
 */
#include "app/replay/ReplayWriter.h"

#include "engine/compat/FloatChars.h"

#include <charconv>
#include <cmath>

namespace {

const char* pointerWord(eng::PointerEvent::Kind k) {
    switch (k) {
        case eng::PointerEvent::Kind::Down: return "d";
        case eng::PointerEvent::Kind::Move: return "m";
        case eng::PointerEvent::Kind::Up: return "u";
    }
    return "?";
}

const char* appWord(eng::AppEvent e) {
    switch (e) {
        case eng::AppEvent::Focus: return "focus";
        case eng::AppEvent::Blur: return "blur";
        case eng::AppEvent::Pause: return "pause";
        case eng::AppEvent::Resume: return "resume";
        case eng::AppEvent::Quit: return "quit";
    }
    return "?";
}

const char* kindWord(eng::PrefKind k) {
    switch (k) {
        case eng::PrefKind::Text: return "text";
        case eng::PrefKind::Int: return "int";
        case eng::PrefKind::Float: return "float";
    }
    return "?";
}

}  // namespace

void ReplayWriter::number(std::string& out, float v) { out += eng::compat::floatText(v); }

void ReplayWriter::number(std::string& out, int64_t v) {
    // The longest int64_t takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char text[24];
    auto r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}

// Newlines are escaped, so quoted text stays on one line. Bytes from 0x80 up pass unchanged, which
// keeps UTF-8 readable; the escape byte 0x1b becomes \x1b.
void ReplayWriter::quoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // Plain char may be signed; unsigned, high bytes do not pass for control codes and the
        // shift below gives an index from 0 to 15.
        auto b = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (b < 0x20 || b == 0x7f) {
                    out += "\\x";
                    out += kHex[b >> 4];
                    out += kHex[b & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void ReplayWriter::header(std::string& out, const ReplayHeader& h) {
    out += kMagic;
    out += ' ';
    // The conversion picks the integer overload; a plain int would be ambiguous between float and
    // int64_t.
    number(out, int64_t{h.version});
    out += "\nbuild ";
    quoted(out, h.build);
    out += "\nseed ";
    number(out, int64_t{h.seed});
    out += "\nads ";
    // The policy and the record keys are written bare, without quotes, so they must not contain
    // spaces or line breaks. An empty policy becomes "-" to keep the field filled.
    out += h.ads.empty() ? "-" : h.ads;
    out += "\nscene ";
    out += h.loadingScene ? "loading" : "main";
    out += "\nautosave ";
    number(out, h.autosave);
    out += "\nstart ";
    number(out, h.start);
    out += '\n';
    for (const ReplayRecord& r : h.records) {
        out += "record ";
        out += r.key;
        // An absent record is still listed, which tells it apart from one present with an empty
        // value.
        if (!r.present) {
            out += " none\n";
            continue;
        }
        out += ' ';
        out += kindWord(r.kind);
        out += ' ';
        quoted(out, r.value);
        out += '\n';
    }
    out += "frames\n";
}

// Events keep their order within a kind, but the kinds follow a fixed order: pointer, wheel, keys,
// text, app. A press at 10, 20 with a new step of 0.5 gives "0.5 d 10 20"; an idle frame after it
// gives an empty line.
void ReplayWriter::frame(std::string& out, float step, float& lastStep, float height, float& lastHeight,
                         const eng::InputFrame& input, std::string_view adsPolicy) {
    // The string may already hold earlier lines, so the separator is decided by what this frame
    // has added, not by whether the string is empty.
    const size_t lineStart = out.size();
    auto first = [&] {
        if (out.size() > lineStart) out += ' ';
    };
    // The step is the one value without a word before it, so it has to come first on the line. A
    // NaN last step compares unequal to everything and so makes it appear.
    if (!(step == lastStep)) {
        number(out, step);
        lastStep = step;
    }
    // The window's shape decides the canvas height, which the layout, the
    // camera and so the game follow: a change is input like any other.
    if (!(height == lastHeight)) {
        first();
        out += "h ";
        number(out, height);
        lastHeight = height;
    }
    if (!adsPolicy.empty()) {
        first();
        out += "ads ";
        out += adsPolicy;
    }
    for (const eng::PointerEvent& p : input.pointer) {
        first();
        out += pointerWord(p.kind);
        out += ' ';
        number(out, p.position.x);
        out += ' ';
        number(out, p.position.y);
    }
    for (const eng::WheelEvent& w : input.wheel) {
        first();
        out += "w ";
        number(out, w.position.x);
        out += ' ';
        number(out, w.position.y);
        out += ' ';
        number(out, w.steps);
    }
    for (eng::Key k : input.keys) {
        first();
        if (k == eng::Key::Back) out += "back";
    }
    for (const eng::TextEvent& t : input.text) {
        first();
        switch (t.kind) {
            case eng::TextEvent::Kind::Type:
                out += "t ";
                quoted(out, t.text);
                break;
            case eng::TextEvent::Kind::Backspace: out += "bs"; break;
            case eng::TextEvent::Kind::Enter: out += "enter"; break;
        }
    }
    for (eng::AppEvent e : input.app) {
        first();
        out += appWord(e);
    }
    // Written even when nothing else was, because the line itself counts as the frame.
    out += '\n';
}

void ReplayWriter::check(std::string& out, const ReplayCheck& c) {
    out += "= ";
    number(out, c.frame);
    out += ' ';
    ReplayCheck::appendHash(out, c.playerHash);
    out += ' ';
    out += c.coins;
    out += ' ';
    out += c.enemyHp;
    out += ' ';
    out += c.enemyState;
    out += '\n';
}

// The closing line carries the frame count, so a file that was cut short can be told from a
// complete one.
void ReplayWriter::ending(std::string& out, std::string_view dumpLine, int64_t frames) {
    if (!dumpLine.empty()) {
        out += "dump ";
        out += dumpLine;
        out += '\n';
    }
    out += "end ";
    number(out, frames);
    out += '\n';
}
