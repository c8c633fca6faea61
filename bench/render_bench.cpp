// The window's drawing cost with the software renderer at 750 x 1334: one
// frame of the game's main scene as a player sees it (the running duel, the
// same while tapping, the tutorial's first screen: bench/DuelScreen.h), and of
// a duel scene built here, against a bare clear-and-present of the same size
// in the same run, printed as ratios; then the time the real binary takes from
// its start to the first frame it presents, against a launched baseline.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/boot/GameBoot.h"
#include "game/ui/MainUI.h"
#include "engine/world/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/window/Display.h"
#include "app/render/FrameRenderer.h"
#include "bench/ContentParse.h"
#include "bench/DuelScreen.h"

namespace {

using eng::Color;
using eng::Vec3;
using Primitive = eng::MeshRenderer::Primitive;

window::Display& display() {
    static window::Display d;
    if (!d.isOpen() && !d.open(window::Display::Mode::Offscreen)) {
        std::fprintf(stderr, "render_bench: %s\n", d.error().c_str());
        std::exit(1);
    }
    return d;
}

void part(eng::Engine& e, eng::GameObject* parent, Primitive p, Vec3 pos, Vec3 size, Color c) {
    eng::GameObject* o = e.createObject("Part", parent);
    o->transform().setLocalPosition(pos);
    auto* m = o->addComponent<eng::MeshRenderer>();
    m->setPrimitive(p);
    m->setSize(size);
    m->setColor(c);
}

// A jointed figure of about the size the duel's fighters are.
void fighter(eng::Engine& e, float x, float turn, Color shirt) {
    eng::GameObject* root = e.createObject("Fighter");
    root->transform().setLocalPosition({x, 0, 0});
    root->transform().setLocalEulerAngles({0, turn, 0});
    const Color skin{0.95f, 0.78f, 0.62f, 1}, trousers{0.2f, 0.22f, 0.35f, 1};
    part(e, root, Primitive::Box, {0, 1.3f, 0}, {0.7f, 0.9f, 0.4f}, shirt);
    part(e, root, Primitive::Sphere, {0, 2.05f, 0}, {0.5f, 0.55f, 0.5f}, skin);
    for (float side : {-1.0f, 1.0f}) {
        part(e, root, Primitive::Cylinder, {side * 0.5f, 1.35f, 0}, {0.18f, 0.8f, 0.18f}, shirt);
        part(e, root, Primitive::Sphere, {side * 0.5f, 0.9f, 0}, {0.2f, 0.2f, 0.2f}, skin);
        part(e, root, Primitive::Cylinder, {side * 0.2f, 0.45f, 0}, {0.22f, 0.9f, 0.22f}, trousers);
    }
}

void text(eng::Engine& e, eng::GameObject* canvas, const std::string& s, float x, float y, int size) {
    eng::GameObject* o = e.createObject("Text", canvas);
    auto* rt = o->addComponent<eng::RectTransform>();
    rt->setAnchoredPosition({x, y});
    rt->setSizeDelta({300, 60});
    auto* t = o->addComponent<eng::Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setAlignment(eng::TextAlign::Center);
}

void image(eng::Engine& e, eng::GameObject* canvas, float x, float y, float w, float h, Color c, float fill = 1) {
    eng::GameObject* o = e.createObject("Image", canvas);
    auto* rt = o->addComponent<eng::RectTransform>();
    rt->setAnchoredPosition({x, y});
    rt->setSizeDelta({w, h});
    auto* img = o->addComponent<eng::Image>();
    img->setColor(c);
    img->setFillAmount(fill);
}

// The duel as the player sees it: a room, the desk, two fighters, a burst of
// sparks, and the HUD with its bars, counters and four upgrade buttons.
void buildDuel(eng::Engine& e) {
    eng::GameObject* cam = e.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 2.6f, -6});
    cam->transform().setLocalEulerAngles({12, 0, 0});
    cam->addComponent<eng::Camera>();
    part(e, nullptr, Primitive::Quad, {0, 4, 8}, {24, 12, 1}, Color{0.55f, 0.62f, 0.75f, 1});
    part(e, nullptr, Primitive::Box, {0, -0.05f, 2}, {30, 0.1f, 20}, Color{0.45f, 0.36f, 0.28f, 1});
    part(e, nullptr, Primitive::Box, {0, 0.9f, 0}, {3.2f, 0.15f, 1.4f}, Color{0.6f, 0.38f, 0.2f, 1});
    for (float x : {-1.4f, 1.4f})
        for (float z : {-0.55f, 0.55f}) part(e, nullptr, Primitive::Cylinder, {x, 0.42f, z}, {0.12f, 0.85f, 0.12f}, {0.4f, 0.25f, 0.12f, 1});
    fighter(e, -1.2f, 80, Color{0.85f, 0.2f, 0.2f, 1});
    fighter(e, 1.2f, -80, Color{0.2f, 0.4f, 0.85f, 1});
    eng::GameObject* sparks = e.createObject("Sparks");
    sparks->transform().setLocalPosition({0.3f, 1.9f, 0});
    auto* ps = sparks->addComponent<eng::ParticleSystem>();
    ps->setEmissionCount(24);
    ps->setStartSize(0.12f);

    eng::GameObject* canvas = e.createObject("UIRoot");
    canvas->addComponent<eng::Canvas>();
    for (float side : {-1.0f, 1.0f}) {
        image(e, canvas, side * 190, 560, 300, 36, Color{0.15f, 0.15f, 0.15f, 0.8f});
        image(e, canvas, side * 190, 560, 290, 28, Color{0.2f, 0.85f, 0.3f, 1}, 0.7f);
        text(e, canvas, side < 0 ? "Thwacko" : "Big Palm", side * 190, 610, 30);
    }
    text(e, canvas, "Coins <color=#ffd012>1.25K</color>", 0, 470, 36);
    text(e, canvas, "Level 12  7/10", 0, 420, 28);
    image(e, canvas, 0, 380, 500, 20, Color{0.3f, 0.3f, 0.3f, 0.8f});
    image(e, canvas, 0, 380, 500, 20, Color{1, 0.82f, 0.1f, 1}, 0.7f);
    const char* names[] = {"HP", "ATK", "CTR", "CTR_DMG"};
    for (int i = 0; i < 4; ++i) {
        float x = -280 + i * 187;
        image(e, canvas, x, -560, 170, 170, Color{0.25f, 0.5f, 0.9f, 1});
        text(e, canvas, names[i], x, -520, 30);
        text(e, canvas, "Lv 3", x, -560, 26);
        text(e, canvas, "<color=#ffd012>150</color>", x, -600, 26);
    }
}

std::string slurp(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void clearAndPresent(benchmark::State& state) {
    SDL_Renderer* r = display().renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
}

// Each frame is drawn after a tick of the engine (`tick`), as the game does, so
// that what is measured is a scene that moves; the ticks are not timed.
template <class Tick>
void drawAndPresent(benchmark::State& state, eng::Engine& engine, Tick tick) {
    window::FrameRenderer renderer(display().renderer());
    renderer.draw(engine, display().view());  // text textures and pictures are built once, then reused
    long painted = 0, stillOps = 0;
    uint64_t builds = renderer.texts().builds();
    for (auto _ : state) {
        state.PauseTiming();
        tick();
        state.ResumeTiming();
        renderer.draw(engine, display().view());
        SDL_RenderPresent(display().renderer());
        painted += renderer.pixelsPainted();
        stillOps += static_cast<long>(renderer.still().held());
    }
    state.counters["triangles"] = static_cast<double>(renderer.world().trianglesDrawn());
    state.counters["textBuilds"] = benchmark::Counter(static_cast<double>(renderer.texts().builds() - builds),
                                                      benchmark::Counter::kAvgIterations);
    state.counters["stillOps"] = benchmark::Counter(static_cast<double>(stillOps), benchmark::Counter::kAvgIterations);
    state.counters["painted"] = benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}

void duelScene(benchmark::State& state) {
    eng::Engine engine;
    buildDuel(engine);
    for (int i = 0; i < 30; ++i) engine.tick(1.0f / 60);
    drawAndPresent(state, engine, [&engine] { engine.tick(1.0f / 60); });
}

// The game's own main scene as the player sees it.
void mainScene(benchmark::State& state, DuelScreen::Scene scene) {
    DuelScreen screen(scene);
    if (!MainUI::instance()) {
        state.SkipWithError("no main scene in the content");
        return;
    }
    drawAndPresent(state, screen.engine(), [&screen] { screen.frame(); });
}
void runningDuel(benchmark::State& state) { mainScene(state, DuelScreen::Scene::Duel); }
void tappingDuel(benchmark::State& state) { mainScene(state, DuelScreen::Scene::Tapping); }
void tutorialScreen(benchmark::State& state) { mainScene(state, DuelScreen::Scene::Tutorial); }

// What start-up cannot do without, in this process: SDL's video with a window
// and a software renderer, and every content file read and, if JSON, parsed.
void startBaseline(benchmark::State& state) {
    for (auto _ : state) {
        window::Display d;
        if (!d.open(window::Display::Mode::Offscreen)) {
            state.SkipWithError("no offscreen display");
            return;
        }
        benchmark::DoNotOptimize(readAndParseContent(SLAP_CONTENT_DIR));
    }
}

BENCHMARK(clearAndPresent)->Unit(benchmark::kMillisecond);
BENCHMARK(startBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(duelScene)->Unit(benchmark::kMillisecond);
BENCHMARK(runningDuel)->Unit(benchmark::kMillisecond);
BENCHMARK(tappingDuel)->Unit(benchmark::kMillisecond);
BENCHMARK(tutorialScreen)->Unit(benchmark::kMillisecond);

class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

struct StartTimes {
    int sinceMain = -1;        // ms from the program's own static start, as its log says
    double sinceLaunch = -1;   // ms from just before the process was created: loading its libraries included
};

// Launches `args` (the program first) offscreen with its output dropped, and reads from the
// `log` it writes how long it took to present its first frame. Nothing on failure.
StartTimes firstFrame(std::vector<std::string> args, const std::filesystem::path& dir, const std::string& log) {
    // The environment and arguments are made before the clock starts; posix_spawn does not
    // copy this (large) process's memory map as fork would.
    std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", "SDL_FRAMEBUFFER_ACCELERATION=0",
                                 "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy",
                                 "XDG_DATA_HOME=" + dir.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0 && std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (std::string& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> envp = pointers(env), argv = pointers(args);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    const auto launched = std::chrono::steady_clock::now();
    pid_t pid = -1;
    int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return {};
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::string text = slurp(log);
    StartTimes t;
    const std::string mark = "first frame presented ", clock = "(steady clock ";
    size_t at = text.find(mark);
    if (at == std::string::npos) return t;
    t.sinceMain = std::atoi(text.c_str() + at + mark.size());
    size_t c = text.find(clock, at);
    if (c == std::string::npos) return t;
    auto shown = std::chrono::microseconds(std::atoll(text.c_str() + c + clock.size()));
    t.sinceLaunch = std::chrono::duration<double, std::milli>(shown - launched.time_since_epoch()).count();
    return t;
}

// The game as a player starts it, in its loading scene.
StartTimes gameFirstFrame(const std::filesystem::path& dir, int run) {
    std::string log = (dir / ("play" + std::to_string(run) + ".log")).string();
    std::string prefs = (dir / "prefs.db").string();
    return firstFrame({SLAP_BINARY, "play", "--seconds", "0.2", "--prefs", prefs, "--log", log}, dir, log);
}

StartTimes baselineFirstFrame(const std::filesystem::path& dir, int run) {
    std::string log = (dir / ("baseline" + std::to_string(run) + ".log")).string();
    return firstFrame({SLAP_BASELINE_BINARY, SLAP_CONTENT_DIR, log}, dir, log);
}

template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of the runs that presented a frame.
struct StartMedians {
    std::vector<int> sinceMain;
    std::vector<double> sinceLaunch;
    void add(const StartTimes& t) {
        if (t.sinceMain >= 0) sinceMain.push_back(t.sinceMain);
        if (t.sinceLaunch >= 0) sinceLaunch.push_back(t.sinceLaunch);
    }
    bool complete() const { return !sinceMain.empty() && !sinceLaunch.empty(); }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double base = reporter.ms["clearAndPresent"];
    std::printf("\nOne frame at 750 x 1334 (software renderer), as a multiple of a bare clear and present:\n");
    for (const char* name : {"runningDuel", "tappingDuel", "tutorialScreen", "duelScene"})
        if (reporter.ms.count(name) && base > 0)
            std::printf("  %-14s %6.2f ms  %6.1f x\n", name, reporter.ms[name], reporter.ms[name] / base);

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Taken in turns, so that a busy moment of the machine falls on both alike.
    StartMedians game, baseline;
    for (int i = 0; i < 5; ++i) {
        game.add(gameFirstFrame(dir, i));
        baseline.add(baselineFirstFrame(dir, i));
    }
    std::filesystem::remove_all(dir);
    if (!game.complete() || !baseline.complete()) {
        std::printf("\nStart to first frame: %s did not present a frame\n",
                    game.complete() ? "first_frame_baseline" : "slapduel");
        return 0;
    }
    std::printf("\nFirst frame presented (offscreen), launched with posix_spawn, median of %zu runs:\n",
                game.sinceLaunch.size());
    for (auto [name, m] : {std::pair{"slapduel play", &game}, std::pair{"first_frame_baseline", &baseline}})
        std::printf("  %-22s %4d ms from its static start, launch %6.1f ms\n", name, median(m->sinceMain),
                    median(m->sinceLaunch));
    if (double b = reporter.ms["startBaseline"]; b > 0)
        std::printf("SDL start and all content read and parsed in this process: %.1f ms; "
                    "slapduel's static start to first frame as a multiple of it: %.2f x\n",
                    b, median(game.sinceMain) / b);
    return 0;
}
