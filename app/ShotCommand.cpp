/*
 * Turns moments of a running game into PNG files for a screenshot script. open() has to succeed
 * first, as it sets the folder and the offscreen view that take() draws with. attach() then gives
 * a script driver the `shot` command, whose handler checks the name and hands it to take().
 * Reasons for a failure travel back as text in `why`.
 */
#ifdef SLAP_HAS_WINDOW
#include "app/ShotCommand.h"

#include "app/GameHost.h"
#include "app/driver/ScriptDriver.h"

#include "app/window/WindowFrontEnd.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

// Defaulted here and not in the header, where WindowFrontEnd is only declared: unique_ptr needs
// the complete type to delete it.
ShotCommand::ShotCommand() = default;
ShotCommand::~ShotCommand() = default;

bool ShotCommand::parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // from_chars stops at the first character that is no digit, so the end check refuses
    // leftovers: "750x1334" gives 750 and 1334, while "750x13x4" fails at the second x. The
    // outputs may be written even when the result is false.
    auto number = [](std::string_view digits, int& out) {
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 16 && out <= 8192;
    };
    const std::string_view all = text;
    return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

bool ShotCommand::open(const std::string& folder, const std::string& size, std::string& why) {
    int width = 0, height = 0;
    if (!parseSize(size, width, height)) {
        why = "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), not \"" + size + "\"";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder's presence decides, not create_directories' result, which is also false for a
    // folder that was already there.
    if (!std::filesystem::is_directory(folder, ec)) {
        why = "cannot make the folder " + folder;
        return false;
    }
    folder_ = folder;
    view_ = std::make_unique<window::WindowFrontEnd>();
    // The canvas takes the pictures' shape before the game is there to lay out.
    if (!view_->open(window::Display::Mode::Offscreen, width, height)) {
        // The text is copied before reset() destroys the view that holds it.
        why = view_->error();
        view_.reset();
        return false;
    }
    return true;
}

bool ShotCommand::validName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

void ShotCommand::attach(GameHost& host, ScriptDriver& driver) {
    // The handler keeps `this` and a reference to `host`, so both must outlive the command.
    driver.addCommand("shot", 1, "shot NAME", [this, &host](const std::vector<std::string>& a) -> std::string {
        if (!validName(a[0])) return "shot needs a plain name (letters, digits, . _ -), not \"" + a[0] + "\"";
        std::string why;
        take(host, a[0], why);
        return why;
    });
}

bool ShotCommand::take(GameHost& host, const std::string& name, std::string& why) {
    std::string file = (std::filesystem::path(folder_) / (name + ".png")).string();
    std::string notice = notice_ ? notice_() : std::string();
    if (view_ && view_->shot(host.engine(), file, why, notice)) return true;
    // Without a view nothing has filled `why`; the command's handler ignores the bool and returns
    // this text, so it must not stay empty.
    if (why.empty()) why = "no view to draw";
    return false;
}
#endif
