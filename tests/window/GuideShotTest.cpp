// The tutorial's first steps as a new player sees them: screenshots of the
// real game, each pointer drawn with its fingertip on what it asks for and its
// hand beside it.
#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/GuideScript.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Runs the program's shot command on a script with a fixed seed, keeping the store, the script
// file and the pictures under the fixture's own paths. The test later loads each picture from the
// pics folder by its shot name.
class GuideShotTest : public E2eTest {
protected:
    BinaryRun shots(const std::string& text) const {
        return slap("shot --seed 7 --prefs '" + path("store.db") + "' --script '" + write("shots.txt", text) +
                    "' --out '" + path("pics") + "'");
    }
};

using guide::follow;
using guide::repeat;

struct Rgb {
    int r, g, b;
};

// Converts to ARGB8888 first, so that the shifts below hold whatever pixel format the picture was
// loaded in. The pitch counts bytes, so a quarter of it is the row step in 32-bit pixels. Only the
// converted copy is freed: the caller keeps ownership of s and must pass a point inside it.
Rgb pixel(SDL_Surface* s, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const uint32_t p = static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
}

// The pointer's hand, in its skin colour.
bool hand(Rgb c) { return std::abs(c.r - 0xf7) < 16 && std::abs(c.g - 0xd2) < 16 && std::abs(c.b - 0xae) < 16; }

// The bonus star reads as itself, not as one more pickup: over its box its own sky
// blue shows and the pickups' gold hardly does, whichever of its looks it wears.
void expectStar(SDL_Surface* pic, const json& rect) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    int blue = 0, gold = 0, all = 0;
    const int x0 = std::max(0, static_cast<int>(rect[0].get<double>()));
    const int y0 = std::max(0, static_cast<int>(rect[1].get<double>()));
    const int x1 = std::min(pic->w, static_cast<int>(rect[0].get<double>() + rect[2].get<double>()));
    const int y1 = std::min(pic->h, static_cast<int>(rect[1].get<double>() + rect[3].get<double>()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const uint32_t p = static_cast<uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
            const Rgb c{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                        static_cast<int>(p & 0xff)};
            blue += c.b > c.r + 60 && c.g > c.r + 40;
            gold += c.r > 150 && c.g > 100 && c.b < 80 && c.r > c.g;
        }
    SDL_FreeSurface(argb);
    ASSERT_GT(all, 0);
    EXPECT_GT(blue, all / 5) << "too little of the star's own colour over its box";
    EXPECT_LT(gold, all / 10) << "the star shows the pickups' gold";
}

// The rect is x, y, width, height, and its edges count as inside: [10, 20, 30, 40] takes tips from
// 10 to 40 across and from 20 to 60 down.
bool inside(const json& tip, const json& rect) {
    const double x = tip[0], y = tip[1];
    return x >= rect[0].get<double>() && x <= rect[0].get<double>() + rect[2].get<double>() &&
           y >= rect[1].get<double>() && y <= rect[1].get<double>() + rect[3].get<double>();
}

}  // namespace

TEST_F(GuideShotTest, EachFirstStepShowsItsPointerOnTheThingToPressWithoutCoveringIt) {
    struct Step {
        const char* shot;
        const char* pointer;
        std::string target;
        bool world;  // a tap at the fingertip must hit the target, or the fingertip lies in the target's box
        bool beside = true;  // the hand keeps off the target's middle (a fighter or a coin is tapped where it is)
    };
    const std::vector<Step> steps = {
        {"step0", "point", "Root/Enemy", false, false},
        {"step1", "point", "Root/coinRoot/gold/coin", true, false},
        {"step2", "point", "UIRoot/GuidePanel/Bottom/HP_Btn", false},
        {"step3", "point", "UIRoot/GuidePanel/LevelUp_Btn", false},
        {"step3pop", "point", "UIRoot/PopRoot/PoplevelUp/Bg/GuideBtn", false},
        {"step5", "point_premiums", "Root/PremiumsRoot/star", true},
        {"step5pop", "point", "UIRoot/PopRoot/PopPremiums/Bg/GuideBtn", false},
    };
    const auto moment = [](const char* name) { return std::string("shot ") + name + "\ndump\n"; };
    BinaryRun r = shots("frames 10\n" + moment("step0") + repeat(follow("point", 20), 5) + "wait 4\n" +
                        moment("step1") + repeat(follow("point", 40), 5) + moment("step2") + follow("point", 2) +
                        "wait 40\n" + moment("step3") + follow("point", 5) + moment("step3pop") +
                        follow("point", 5) + "type UIRoot/PopRoot/PopName/Bg/InputField Bob\nframes 30\n" +
                        moment("step5") + follow("point_premiums", 5) + moment("step5pop"));
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = r.json();
    ASSERT_EQ(dumps.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.shot);
        const json& p = dumps[i]["guide"][s.pointer];
        ASSERT_TRUE(p.is_object()) << dumps[i]["guide"];
        EXPECT_EQ(p["at"], s.target);
        if (s.world) EXPECT_EQ(p["hit"], s.target);
        else EXPECT_TRUE(inside(p["tip"], p["rect"])) << p;
        // Just below the fingertip the picture shows the pointer's finger, drawn over everything else.
        SDL_Surface* pic = IMG_Load(path(std::string("pics/") + s.shot + ".png").c_str());
        ASSERT_NE(pic, nullptr) << IMG_GetError();
        const int x = static_cast<int>(std::lround(p["tip"][0].get<double>()));
        const int y = static_cast<int>(std::lround(p["tip"][1].get<double>())) + 20;
        const Rgb c = pixel(pic, x, y);
        EXPECT_TRUE(hand(c)) << "at " << x << ", " << y << ": " << c.r << " " << c.g << " " << c.b;
        // The hand lies beside what it points at: the middle of the target, where its text or
        // its picture is, shows no finger.
        const json& r = p["rect"];
        const int cx = static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2);
        const int cy = static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2);
        int covered = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                if (cx + dx >= 0 && cx + dx < pic->w && cy + dy >= 0 && cy + dy < pic->h)
                    covered += hand(pixel(pic, cx + dx, cy + dy));
        if (s.beside) {
            EXPECT_EQ(covered, 0) << "the hand covers the middle of " << s.target << " at " << cx << ", " << cy;
        }
        if (s.target == "Root/PremiumsRoot/star") expectStar(pic, r);
        SDL_FreeSurface(pic);
    }
}
