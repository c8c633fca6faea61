// Probes of damaged content: every front end says which file is wrong and
// what is wrong with it, and a damaged font gives way to the system's.
#include "tests/e2e/E2eFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

class ContentProbeTest : public E2eTest {
protected:
    // A copy of the game's content with `damage` done to it.
    std::string damagedContent(const std::function<void(const fs::path&)>& damage) const {
        fs::path content = scratch_.path() / "content";
        fs::remove_all(content);
        fs::copy(SLAP_CONTENT_DIR, content, fs::copy_options::recursive);
        damage(content);
        return content.string();
    }

    BinaryRun shot(const std::string& content, const std::string& out) const {
        std::string script = write("shots.txt", "frames 30\nshot a\nframes 1\n");
        return slap("shot --seed 3 --skip-tutorial --content '" + content + "' --script '" + script + "' --out '" +
                    out + "'");
    }
};

// The pixels of rows [top, bottom) of a PNG picture, as bytes; empty when it cannot be read.
std::string rows(const std::string& file, int top, int bottom) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return {};
    std::string out;
    for (int y = top; y < std::min(bottom, s->h); ++y)
        out.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

void overwrite(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// The first `keep` bytes of the file, then zeros: the header reads, the data does not.
void zeroAfter(const fs::path& file, size_t keep) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(keep), bytes.end(), '\0');
    overwrite(file, bytes);
}

TEST_F(ContentProbeTest, EveryFrontEndSaysWhichFileIsDamagedAndHow) {
    struct Case {
        const char* label;
        const char* file;
        std::function<void(const fs::path&)> damage;
        const char* what;
        bool headless;  // found without drawing: `run` tells it too
    };
    const Case cases[] = {
        {"a picture that is not one", "UI/coin.png", [](const fs::path& f) { overwrite(f, "GIF89a"); },
         "is not a PNG picture", true},
        {"a picture damaged after its header", "UI/coin.png", [](const fs::path& f) { zeroAfter(f, 40); },
         "cannot be read as a picture", false},
        {"a sound", "Sound/Atk1.wav", [](const fs::path& f) { overwrite(f, "RIFF0000WAVEjunk"); }, "is not a WAV sound",
         true},
        {"a prefab", "Boss/0.json", [](const fs::path& f) { overwrite(f, "{ \"object\": { \"name\": "); },
         "is not valid JSON", true},
        {"a map scene", "Scene/0.json", [](const fs::path& f) { overwrite(f, "{ \"objects\": [] }"); },
         "has no \"object\"", true},
        {"an empty font", "fonts/DejaVuSans-Bold.ttf",
         [](const fs::path& f) {
             fs::create_directories(f.parent_path());
             overwrite(f, "");
         },
         "is empty", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string content = damagedContent([&](const fs::path& dir) { c.damage(dir / c.file); });
        std::string told = "damaged content: '" + (fs::path(content) / c.file).string() + "' " + c.what;
        BinaryRun window = shot(content, path("shots"));
        EXPECT_EQ(window.status, 0) << window.err;
        EXPECT_NE(window.err.find(told), std::string::npos) << window.err;
        BinaryRun headless = script("frames 30\n", "--skip-tutorial --content '" + content + "'");
        EXPECT_EQ(headless.status, 0) << headless.err;
        EXPECT_EQ(headless.err.find(told) != std::string::npos, c.headless) << headless.err;
    }
}

TEST_F(ContentProbeTest, AnEmptyFontInTheContentGivesWayToTheSystemFont) {
    BinaryRun plain = shot(SLAP_CONTENT_DIR, path("plain"));
    ASSERT_EQ(plain.status, 0) << plain.err;
    std::string content = damagedContent([](const fs::path& dir) {
        fs::create_directories(dir / "fonts");
        overwrite(dir / "fonts/DejaVuSans-Bold.ttf", "");
    });
    BinaryRun damaged = shot(content, path("damaged"));
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    // The HUD's texts (level, coins, diamonds, titles) are drawn as without the bad file.
    std::string a = rows(path("plain/a.png"), 0, 400);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == rows(path("damaged/a.png"), 0, 400)) << "the HUD's texts are not drawn as with the system font";
    EXPECT_NE(damaged.err.find("is empty"), std::string::npos) << damaged.err;
}

}  // namespace
