#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

// Tells the player which content files are damaged or missing: a line on the
// error output for each as it is found, and the text of the window's notice.
class ContentReport {
public:
    explicit ContentReport(std::ostream& err);

    // Writes the files found bad since the last call; call after start and after frames.
    void update();
    // What the window shows; empty while every file was good.
    const std::string& notice() const { return notice_; }
    // The window's whole notice: `first` (the store's), then this one's, a line apart.
    std::string after(const std::string& first) const;

private:
    std::ostream& err_;
    size_t told_ = 0;
    std::string first_;
    std::string notice_;
};
