#include "tests/e2e/E2eFixture.h"

#include <cstdlib>
#include <string>

namespace {

class HeadlessLibrariesTest : public E2eTest {
protected:
    // The shared libraries the dynamic loader opened for `slapduel ARGS`, as it tells them.
    std::string loaded(const std::string& args) const {
        const std::string err = path("loader.txt");
        const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LD_DEBUG=files '" +
                                std::string(SLAP_BINARY) + "' " + args + " >/dev/null 2>'" + err + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << args << "\n" << read(err).substr(0, 2000);
        return read(err);
    }
};

// The commands that draw nothing load neither SDL nor its picture, font and
// sound libraries; the screenshot run, which draws, loads them (and shows that
// the loader's account is read rightly).
TEST_F(HeadlessLibrariesTest, OnlyTheFrontEndsThatDrawLoadSdl) {
#ifdef __GLIBC__
    const std::string script = write("s.txt", "frames 30\nshot one\n");
    const std::string runScript = write("r.txt", "frames 30\ndump\n");
    struct Case {
        std::string args;
        bool draws;
    };
    const Case cases[] = {
        {"run --seed 1 --script '" + runScript + "'", false},
        {"sim --hours 0.02 --seed 1 --out '" + path("sim") + "'", false},
        {"shot --seed 1 --script '" + script + "' --out '" + path("shots") + "'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string libraries = loaded(c.args);
        for (const char* lib : {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_image"})
            EXPECT_EQ(libraries.find(std::string("file=") + lib) != std::string::npos, c.draws) << lib;
    }
#else
    GTEST_SKIP() << "reads the GNU dynamic loader's account";
#endif
}

}  // namespace
