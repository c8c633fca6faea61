#include "tests/e2e/E2eFixture.h"

#include <filesystem>

namespace {

struct BadCall {
    const char* label;
    std::string args;   // after the binary; SCRIPT and STORE stand for files in the test folder
    const char* said;   // part of the one-line message
};

class CommandLineTest : public E2eTest {};

TEST_F(CommandLineTest, BadCallsStopBeforeTheGameStarts) {
    const BadCall cases[] = {
        {"no script", "run --prefs STORE", "--script"},
        {"missing script", "run --script nowhere/at/all.txt --prefs STORE", "nowhere/at/all.txt"},
        {"unknown option", "run --script SCRIPT --prefs STORE --speed 3", "--speed"},
        {"seed not a number", "run --script SCRIPT --prefs STORE --seed abc", "--seed"},
        {"negative seed", "run --script SCRIPT --prefs STORE --seed -4", "--seed"},
        {"unknown ad policy", "run --script SCRIPT --prefs STORE --ads sometimes", "sometimes"},
        {"content folder missing", "run --script SCRIPT --prefs STORE --content nowhere/content", "nowhere/content"},
        {"log file unwritable", "run --script SCRIPT --prefs STORE --log nowhere/dir/log.txt", "nowhere/dir/log.txt"},
        {"unknown subcommand", "fly --prefs STORE", "fly"},
        {"script is a folder", "run --script FOLDER --prefs STORE", "is a folder"},
        {"content folder empty", "run --script SCRIPT --prefs STORE --content FOLDER", "scenes/level01.json"},
        {"play seconds not a number", "play --seconds nan --prefs STORE", "--seconds"},
        {"play seconds negative", "play --seconds -1 --prefs STORE", "--seconds"},
        {"play seconds endless", "play --seconds inf --prefs STORE", "--seconds"},
        {"autosave not a number", "run --script SCRIPT --prefs STORE --autosave nan", "--autosave"},
        {"shot size without a height", "shot --script SCRIPT --out FOLDER --prefs STORE --size 780", "--size"},
        {"shot size not numbers", "shot --script SCRIPT --out FOLDER --prefs STORE --size axb", "\"axb\""},
        {"shot size too small", "shot --script SCRIPT --out FOLDER --prefs STORE --size 8x8", "16 to 8192"},
        {"shot size with a tail", "shot --script SCRIPT --out FOLDER --prefs STORE --size 780x1688px", "--size"},
    };
    std::string script = write("script.txt", "dump\n");
    std::string folder = path("folder");
    std::filesystem::create_directories(folder);
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.label);
        std::string args = c.args;
        std::string store = path("store.db");
        for (auto [from, to] : {std::pair{"SCRIPT", script}, std::pair{"STORE", store}, std::pair{"FOLDER", folder}})
            if (size_t at = args.find(from); at != std::string::npos) args.replace(at, std::string(from).size(), to);
        BinaryRun run = slap(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(store)) << "the game started and opened the store";
    }
}

TEST_F(CommandLineTest, ScriptFromStandardInput) {
    BinaryRun run = slap("run --seed 1 --script -", "frames 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["frame"], 2);
}

TEST_F(CommandLineTest, EveryAdPolicyIsAccepted) {
    for (const char* policy : {"always", "never", "flaky", "watch", "skip", "nofill", "fail"}) {
        SCOPED_TRACE(policy);
        BinaryRun run = script("ads " + std::string(policy) + "\n", std::string("--ads ") + policy);
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

}  // namespace
