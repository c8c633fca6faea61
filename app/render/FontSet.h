#pragma once
#include <map>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eng {
class ContentFiles;
}

namespace window {

// The one typeface of the UI at every pixel size asked for. It comes from the
// content's "fonts/" folder when the game ships one, else from the system's
// DejaVu fonts; a damaged one in the content is told and passed over. A font
// shipped in the content may be cut to the characters the game shows (the
// browser page's is); a text holding others (a name a player typed) is then
// drawn with "fonts/fallback.ttf", the same typeface with more alphabets, once
// that file is there (the page fetches it after starting).
class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Finds the font file; false (logged once) when there is none.
    bool load(const eng::ContentFiles& content);
    bool loaded() const { return !main_.bytes.empty(); }
    // The font for `text` at that size; nullptr when no font could be loaded.
    TTF_Font* at(int pixelSize, std::string_view text = {});

    static constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kFallbackFile = "fallback.ttf";

private:
    struct Face {
        std::string bytes;
        std::string source;
        std::map<int, TTF_Font*> sizes;
    };
    static TTF_Font* open(Face& face, int pixelSize);
    // Whether the first font lacks a character of `text`.
    bool lacksAny(TTF_Font* font, std::string_view text) const;
    bool loadFallback();

    Face main_, fallback_;
    std::string fallbackPath_;  // empty: the first font is whole, no fallback is looked for
    bool fallbackTried_ = false;
    static constexpr int kProbeSize = 12;
    std::string unusable(const std::string& bytes) const;
    bool take(std::string bytes, std::string source);
    bool ttfInit_ = false;
    bool tried_ = false;
};

}  // namespace window
