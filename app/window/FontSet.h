#pragma once
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {
class ContentFiles;
}

namespace window {

// The one typeface of the UI at every pixel size asked for. It comes from the
// content's "fonts/" folder when the game ships one, else from the system's
// DejaVu fonts; a damaged one in the content is told and passed over.
class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Finds the font file; false (logged once) when there is none.
    bool load(const eng::ContentFiles& content);
    bool loaded() const { return !bytes_.empty(); }
    // nullptr when no font could be loaded.
    TTF_Font* at(int pixelSize);

    static constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";

private:
    static constexpr int kProbeSize = 12;
    std::string unusable(const std::string& bytes) const;
    bool take(std::string bytes, std::string source);

    std::string bytes_;
    std::string source_;
    std::map<int, TTF_Font*> sizes_;
    bool ttfInit_ = false;
    bool tried_ = false;
};

}  // namespace window
