// The real window's cost to a battery: `slapduel play` with the tutorial over,
// on the X display in $DISPLAY (scripts/bench starts Xvfb for it), run for a
// warm-up and then measured: the process's own CPU time (user and system,
// from /proc) over the measured seconds as a share of one core, the frames it
// presented (its log says), and its peak resident memory. Rows: the duel left
// to play itself and the same with the playfield clicked six times a second
// (xdotool), on SDL's software renderer; and the duel on the renderer the game
// picks by itself, which on a display whose OpenGL is drawn by the processor
// (Xvfb's is) must be the software one.
//
// window_bench [MEASURED_SECONDS [WARM_UP_SECONDS]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Row {
    const char* name;
    const char* renderer;  // nullptr: the game's own choice
    bool tapping;
};

std::vector<char*> pointers(std::vector<std::string>& v) {
    std::vector<char*> p;
    for (std::string& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

pid_t spawn(std::vector<std::string> args, std::vector<std::string> env) {
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    return failed ? -1 : pid;
}

// User plus system CPU seconds of a running process, or -1.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The frames the run's log says it presented, or -1.
long framesPresented(const std::string& log) {
    std::ifstream in(log);
    std::string line;
    long frames = -1;
    const std::string mark = "window: ";
    while (std::getline(in, line)) {
        const size_t at = line.find(mark);
        if (at == std::string::npos) continue;
        long n = 0;
        if (std::sscanf(line.c_str() + at + mark.size(), "%ld frames presented", &n) == 1) frames = n;
    }
    return frames;
}

std::string rendererLine(const std::string& log) {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find("window: ");
        if (at != std::string::npos && line.find(" renderer", at) != std::string::npos) return line.substr(at + 8);
    }
    return "?";
}

bool run(const Row& row, double warmUp, double measured, const std::filesystem::path& dir) {
    const std::string log = (dir / (std::string(row.name) + ".log")).string();
    std::filesystem::remove(log);
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
    std::vector<std::string> args{SLAP_BINARY, "play", "--skip-tutorial", "--seed", "7", "--seconds",
                                  std::to_string(warmUp + measured + 1), "--prefs",
                                  (dir / (std::string(row.name) + ".db")).string(), "--log", log};
    if (row.renderer) args.insert(args.end(), {"--renderer", row.renderer});
    const pid_t game = spawn(args, env);
    if (game < 0) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(warmUp));
    pid_t clicks = -1;
    if (row.tapping) {
        // Where the duel's player taps: the middle of the playfield, canvas (375, 667).
        const int count = static_cast<int>(measured * 6) + 6;
        clicks = spawn({"xdotool", "search", "--sync", "--name", "Slap Duel", "mousemove", "--window", "%1", "375",
                        "667", "click", "--repeat", std::to_string(count), "--delay", "166", "1"},
                       env);
    }
    const double cpu0 = cpuSeconds(game);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(measured));
    const double cpu1 = cpuSeconds(game);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int status = 0;
    rusage usage{};
    const bool ended = wait4(game, &status, 0, &usage) == game && WIFEXITED(status);
    if (clicks > 0) {
        kill(clicks, SIGTERM);
        waitpid(clicks, nullptr, 0);
    }
    if (cpu0 < 0 || cpu1 < 0 || !ended) {
        std::printf("window %-9s did not run to its end (%s)\n", row.name, log.c_str());
        return false;
    }
    const long frames = framesPresented(log);
    std::printf("window %-9s %5.1f %% of a core, %.2f s of CPU in %.1f s, %ld frames in the run, peak RSS %.1f MiB; %s\n",
                row.name, 100 * (cpu1 - cpu0) / wall, cpu1 - cpu0, wall, frames,
                static_cast<double>(usage.ru_maxrss) / 1024, rendererLine(log).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const double measured = argc > 1 ? std::atof(argv[1]) : 20;
    const double warmUp = argc > 2 ? std::atof(argv[2]) : 10;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "window_bench: no DISPLAY; run it under Xvfb (xvfb-run -a)\n");
        return 1;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("window-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (const Row& row : {Row{"duel", "software", false}, Row{"tapping", "software", true},
                           Row{"automatic", nullptr, false}})
        ok = run(row, warmUp, measured, dir) && ok;
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
