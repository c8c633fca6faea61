#pragma once
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// 0 left, 1 centre, 2 right.
constexpr int alignColumn(TextAlign a) { return static_cast<int>(a) % 3; }
// 0 top, 1 middle, 2 bottom.
constexpr int alignRow(TextAlign a) { return static_cast<int>(a) / 3; }
static_assert(alignColumn(TextAlign::Left) == 0 && alignRow(TextAlign::Left) == 1, "TextAlign runs row by row");
static_assert(alignColumn(TextAlign::BottomRight) == 2 && alignRow(TextAlign::BottomRight) == 2);

// A label. With rich text on, `<color=#rrggbb>...</color>` (or #rrggbbaa)
// colours a part of it; tags nest, an unclosed tag colours the rest of the
// text, and a tag that does not parse (a bad colour, a stray closing tag) is
// shown as it is written. Tag colours take the label's alpha on top of their
// own, so fading the label fades every part. Texts do not take pointer presses
// unless a scene turns `raycastTarget` on.
class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget_ = false; }

    // A text hanging in the world (under no canvas) is its font size in these
    // world units tall, at its object's scale of 1.
    static constexpr float kWorldUnit = 0.02f;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // Keeps room for texts up to `size` bytes, so setting one does not allocate.
    void reserve(std::size_t size) { text_.reserve(size); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a);
    bool richText() const { return richText_; }
    void setRichText(bool on);
    // A rim of `outlineColor` round every glyph, `outline` units of the font
    // size wide (0: none), so the text reads over whatever is behind it.
    float outline() const { return outline_; }
    Color outlineColor() const { return outlineColor_; }
    void setOutline(float width, Color color);

    // The text split into coloured runs, tags removed (rebuilt only after a change).
    const std::vector<TextRun>& runs() const;
    // The text without its tags.
    std::string plainText() const;

    static void parseRuns(std::string_view text, Color base, std::vector<TextRun>& out);

    std::string_view typeName() const override { return "Text"; }
    void load(const nlohmann::json& settings) override;

private:
    std::string text_;
    int fontSize_ = 24;
    TextAlign alignment_ = TextAlign::TopLeft;
    bool richText_ = true;
    float outline_ = 0;
    Color outlineColor_{0, 0, 0, 1};
    mutable std::vector<TextRun> runs_;
    mutable uint32_t runsRevision_ = UINT32_MAX;
};

}  // namespace eng
