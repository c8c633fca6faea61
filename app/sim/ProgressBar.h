#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

// A one-line bar on the terminal, redrawn in place when it moves by a step;
// silent when not `shown` (output that is not a terminal).
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool shown) : out_(out), shown_(shown) {}
    ~ProgressBar() { finish(); }

    // `done` of the whole, from 0 to 1; `label` says what runs.
    void show(std::string_view label, double done);
    // Clears the line.
    void finish();

private:
    static constexpr int kWidth = 40;
    static constexpr int kSteps = 1000;

    std::ostream& out_;
    bool shown_;
    int drawn_ = -1;
    std::string label_;
};
