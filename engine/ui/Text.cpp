/*
 * Holds a label's text and style and splits the text into runs of one colour each. The setters
 * raise the revision when a value really changes, and runs() compares that revision with the one
 * it last built for, so parsing happens again only after a change. With rich text on, parseRuns()
 * resolves the colour tags; with it off, the whole text becomes a single run in the base colour.
 * plainText() joins those same runs, so it leaves out exactly the tags that were understood.
 */
#include "engine/ui/Text.h"

#include "engine/scene/JsonRead.h"

#include <array>
#include <optional>
#include <utility>

namespace eng {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

constexpr std::array<std::pair<std::string_view, TextAlign>, 9> kAlignNames{{
    {"topLeft", TextAlign::TopLeft},
    {"top", TextAlign::Top},
    {"topRight", TextAlign::TopRight},
    {"left", TextAlign::Left},
    {"center", TextAlign::Center},
    {"right", TextAlign::Right},
    {"bottomLeft", TextAlign::BottomLeft},
    {"bottom", TextAlign::Bottom},
    {"bottomRight", TextAlign::BottomRight},
}};

// Skips empty pieces and joins neighbours of equal colour, so tags that change nothing do not
// split a run.
void append(std::vector<TextRun>& out, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!out.empty() && out.back().color == color) {
        out.back().text.append(text);
    } else {
        out.push_back({std::string(text), color});
    }
}

// The colour of an opening tag's value, quotes allowed: #ffd012, "#ffd012".
std::optional<Color> tagColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return Color::fromHex(value);
}

}  // namespace

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    changed();
}

void Text::setFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    changed();
}

void Text::setAlignment(TextAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    changed();
}

void Text::setRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    changed();
}

void Text::setOutline(float width, Color color) {
    if (width == outline_ && color == outlineColor_) return;
    outline_ = width;
    outlineColor_ = color;
    changed();
}

void Text::parseRuns(std::string_view text, Color base, std::vector<TextRun>& out) {
    out.clear();
    // A stack of open colours with the base at the bottom, so that a closing tag returns to the
    // enclosing colour.
    std::vector<Color> colors{base};
    size_t literalFrom = 0;  // start of the text not yet put in a run
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        if (rest.starts_with(kOpen)) {
            // A tag with no '>' or with an unreadable colour falls through to the step at the
            // loop's end and stays visible as text.
            size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                if (auto c = tagColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    // Text before the tag still belongs to the old colour, so it is put out before
                    // the push. In "a<color=#ffd012>b</color>c" this emits "a", the closing tag
                    // emits "b", and the last append emits "c".
                    append(out, text.substr(literalFrom, i - literalFrom), colors.back());
                    // The base alpha fades tagged text along with the rest: an opaque tag on a
                    // base of alpha 0.5 gets 0.5. An enclosing tag's alpha plays no part.
                    colors.push_back({c->r, c->g, c->b, c->a * base.a});
                    i += end + 1;
                    literalFrom = i;
                    continue;
                }
            }
        } else if (rest.starts_with(kClose) && colors.size() > 1) {
            append(out, text.substr(literalFrom, i - literalFrom), colors.back());
            // The base colour is never popped, as a closing tag with nothing open is treated as
            // plain text.
            colors.pop_back();
            i += kClose.size();
            literalFrom = i;
            continue;
        }
        ++i;  // not a tag we know: shown as written
    }
    // A tag left open colours everything up to the end.
    append(out, text.substr(literalFrom), colors.back());
}

const std::vector<TextRun>& Text::runs() const {
    // Colour and text both raise the revision, so one comparison covers them. The returned
    // reference is to the cache, whose contents are replaced by the next rebuild.
    if (runsRevision_ != revision()) {
        if (richText_) {
            parseRuns(text_, color_, runs_);
        } else {
            runs_.clear();
            append(runs_, text_, color_);
        }
        runsRevision_ = revision();
    }
    return runs_;
}

std::string Text::plainText() const {
    std::string s;
    for (const TextRun& r : runs()) s += r.text;
    return s;
}

void Text::load(const nlohmann::json& settings) {
    Graphic::load(settings);
    jsonread::text(settings, "text", text_);
    jsonread::integer(settings, "fontSize", fontSize_);
    jsonread::boolean(settings, "richText", richText_);
    jsonread::number(settings, "outline", outline_);
    jsonread::color(settings, "outlineColor", outlineColor_);
    std::string align;
    jsonread::text(settings, "alignment", align);
    // A missing or unknown name matches nothing and leaves the alignment as it was.
    for (auto& [name, value] : kAlignNames)
        if (name == align) alignment_ = value;
    // The fields above were written directly, past the setters, so the revision has to be raised
    // here.
    changed();
}

}  // namespace eng
