#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// A folder of its own under the system's temporary folder, for a store that
// must not touch the player's; removed, with all it holds, when this goes.
// Nothing here throws: a folder that cannot be made leaves made() false and
// problem() saying why in one line.
class TempFolder {
public:
    // A new folder named PREFIX-<random digits>.
    explicit TempFolder(std::string_view prefix);
    ~TempFolder() { remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    const std::string& problem() const { return problem_; }
    // Removes the folder now; made() is false after.
    void remove();

    // The system's temporary folder: the first of $TMPDIR, $TMP, $TEMP and
    // $TEMPDIR that is set, else /tmp. Empty when it is not a folder, `why`
    // then naming it ("no-such-dir ($TMPDIR) is not a folder").
    static std::filesystem::path base(std::string& why);

private:
    std::filesystem::path path_;
    std::string problem_;
};
