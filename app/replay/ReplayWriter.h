#pragma once
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayHeader.h"

#include "engine/Input.h"

#include <cstdint>
#include <string>
#include <string_view>

// The replay's text, appended to a string: a person can read and edit it, and
// it stays small. A frame is one line: its time step when it differs from the
// line before, then what the input held ("d X Y" a press, "m X Y" a drag, "u X Y"
// a release, "w X Y STEPS" the wheel, "t \"TEXT\"" typing, "bs", "enter",
// "back", the app events by name, "ads POLICY"); an idle frame at the same
// step is an empty line. A check is a line "= FRAME HASH COINS HP STATE".
// Appending reuses the string's room, so a steady frame costs no allocation.
class ReplayWriter {
public:
    static constexpr std::string_view kMagic = "slapduel-replay";

    static void header(std::string& out, const ReplayHeader& h);
    // `lastStep` is the step the previous line left in force (NaN: none yet);
    // the frame's own step is written only when it differs.
    static void frame(std::string& out, float step, float& lastStep, float height, float& lastHeight,
                      const eng::InputFrame& input, std::string_view adsPolicy);
    static void check(std::string& out, const ReplayCheck& c);
    // The recording run's final dump (when given) and the line that closes the file.
    static void ending(std::string& out, std::string_view dumpLine, int64_t frames);

    // `text` in double quotes, with \" \\ \n \r \t and \xHH for other control bytes.
    static void quoted(std::string& out, std::string_view text);
    static void number(std::string& out, float v);
    static void number(std::string& out, int64_t v);
};
