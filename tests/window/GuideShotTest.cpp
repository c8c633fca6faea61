// The tutorial's first steps as a new player sees them: screenshots of the
// real game, each pointer drawn with its fingertip on what it asks for.
#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/GuideScript.h"

#include <SDL.h>
#include <SDL_image.h>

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

// The rect is x, y, width, height, and its edges count as inside: [10, 20, 30, 40] takes tips from
// 10 to 40 across and from 20 to 60 down.
bool inside(const json& tip, const json& rect) {
    const double x = tip[0], y = tip[1];
    return x >= rect[0].get<double>() && x <= rect[0].get<double>() + rect[2].get<double>() &&
           y >= rect[1].get<double>() && y <= rect[1].get<double>() + rect[3].get<double>();
}

}  // namespace

TEST_F(GuideShotTest, EachFirstStepShowsItsPointerOnTheThingToPress) {
    struct Step {
        const char* shot;
        const char* pointer;
        std::string target;
        bool world;  // a tap at the fingertip must hit the target, or the fingertip lies in the target's box
    };
    // Keep these in the order of the moments in the script below, since the i-th dump is checked
    // against the i-th step.
    const std::vector<Step> steps = {
        {"step0", "point", "Root/Enemy", false},
        {"step1", "point", "Root/coinRoot/gold/coin", true},
        {"step2", "point", "UIRoot/GuidePanel/Bottom/HP_Btn", false},
        {"step3", "point", "UIRoot/GuidePanel/LevelUp_Btn", false},
        {"step3pop", "point", "UIRoot/PopRoot/PoplevelUp/Bg/GuideBtn", false},
        {"step5", "point_premiums", "Root/PremiumsRoot/star", true},
        {"step5pop", "point", "UIRoot/PopRoot/PopPremiums/Bg/GuideBtn", false},
    };
    // The dump follows the shot with no wait between them, so the tip it reports can be looked up
    // in that picture.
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
        // A tip at (300.4, 500.6) is looked up at (300, 521).
        const int y = static_cast<int>(std::lround(p["tip"][1].get<double>())) + 20;
        const Rgb c = pixel(pic, x, y);
        // Each channel may be off by up to 15: green, 210, passes from 195 to 225.
        EXPECT_TRUE(std::abs(c.r - 0xf7) < 16 && std::abs(c.g - 0xd2) < 16 && std::abs(c.b - 0xae) < 16)
            << "at " << x << ", " << y << ": " << c.r << " " << c.g << " " << c.b;
        SDL_FreeSurface(pic);
    }
}
