/*
 * Checks the command line of the binary from outside: exit status, output, error text and the
 * files left behind. Two tables hold calls that must be refused, with placeholder words in the
 * arguments that are replaced by real paths in the test's folder before each run. The other tests
 * cover the help text, a script from standard input, temporary stores and the ad policies.
 */
#include "tests/e2e/E2eFixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One call that must be refused, and what the refusal has to mention. A placeholder is replaced
// only where it first occurs, so a row can use each one once in a text.
struct BadCall {
    const char* label;
    std::string args;   // after the binary; SCRIPT and STORE stand for files in the test folder
    const char* said;   // part of the one-line message
    const char* env = "";  // set for the run, as NAME=VALUE
};

class CommandLineTest : public E2eTest {};

// A refusal means status 2, nothing on standard output, exactly one line on the error output and
// no store file.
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
        {"unknown renderer", "play --renderer vulkan --seconds 1 --prefs STORE", "--renderer"},
        {"autosave not a number", "run --script SCRIPT --prefs STORE --autosave nan", "--autosave"},
        // Values a float clock cannot hold would turn the autosave off without a word.
        {"autosave past a float", "run --script SCRIPT --prefs STORE --autosave 1e39", "0.01 to 86400"},
        {"autosave below a float", "run --script SCRIPT --prefs STORE --autosave 1e-300", "0.01 to 86400"},
        {"autosave longer than a day", "play --seconds 1 --prefs STORE --autosave 90000", "0.01 to 86400"},
        {"shot size without a height", "shot --script SCRIPT --out FOLDER --prefs STORE --size 780", "--size"},
        {"shot size not numbers", "shot --script SCRIPT --out FOLDER --prefs STORE --size axb", "\"axb\""},
        {"shot size too small", "shot --script SCRIPT --out FOLDER --prefs STORE --size 8x8", "16 to 8192"},
        {"shot size with a tail", "shot --script SCRIPT --out FOLDER --prefs STORE --size 780x1688px", "--size"},
        // A run without --prefs keeps its store in a temporary folder of its own.
        {"temporary folder missing", "run --script -", "no-such-dir ($TMPDIR) is not a folder", "TMPDIR=no-such-dir"},
        {"temporary folder a file", "run --script SCRIPT", "script.txt ($TMPDIR) is not a folder", "TMPDIR=SCRIPT"},
        // Without a home the player's save would go to the temporary folder.
        {"nowhere to keep the save", "play --seconds 1", "no-such-dir ($TMPDIR) is not a folder",
         "-u HOME -u XDG_DATA_HOME TMPDIR=no-such-dir"},
    };
    // The script itself is valid, so a row that uses it can be stopped only by the fault it names.
    std::string script = write("script.txt", "dump\n");
    std::string folder = path("folder");
    std::filesystem::create_directories(folder);
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.label);
        std::string args = c.args, env = c.env;
        std::string store = path("store.db");
        // The environment is filled in too: TMPDIR=SCRIPT becomes the path of script.txt, a file
        // where a folder is wanted. The search minds upper and lower case, so the option --script
        // stays as it is.
        for (std::string* text : {&args, &env})
            for (auto [from, to] :
                 {std::pair{"SCRIPT", script}, std::pair{"STORE", store}, std::pair{"FOLDER", folder}})
                if (size_t at = text->find(from); at != std::string::npos)
                    text->replace(at, std::string(from).size(), to);
        BinaryRun run = slap(args, "", env);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        // The first line break must also be the last character, which makes it one line. For an
        // empty text find gives npos and size() - 1 wraps round to the same value, so the check
        // would pass; the assertion before it prevents that.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // The rows share one store path, so a file created by one row makes the rows after it fail
        // as well; the first label reported is the one to look at.
        EXPECT_FALSE(std::filesystem::exists(store)) << "the game started and opened the store";
    }
}

TEST_F(CommandLineTest, OptionsACommandDoesNotUseAreRefusedWithAHintAtItsHelp) {
    // The sim rows are complete calls apart from the one option that sim has no use for, so the
    // message must be about that option.
    const BadCall cases[] = {
        {"unknown option", "run --script SCRIPT --speed 3", "slapduel run --help"},
        {"unknown option before a command", "--speed 3 run --script SCRIPT", "--help lists the options"},
        {"unknown command", "fly", "slapduel --help lists the options"},
        {"sim given advertisements", "sim --hours 0.1 --out OUT --ads never", "sim does not use --ads"},
        {"sim given the loading scene", "sim --hours 0.1 --out OUT --loading", "sim does not use --loading"},
        {"sim given an autosave", "sim --hours 0.1 --out OUT --autosave 5", "sim does not use --autosave"},
        {"sim given the tutorial skipped", "sim --hours 0.1 --out OUT --skip-tutorial",
         "sim does not use --skip-tutorial"},
        {"sim given one before the command", "--ads never sim --hours 0.1 --out OUT", "sim does not use --ads"},
    };
    std::string script = write("script.txt", "dump\n");
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.label);
        std::string args = c.args;
        for (auto [from, to] : {std::pair{"SCRIPT", script}, std::pair{"OUT", path("out")}})
            if (size_t at = args.find(from); at != std::string::npos) args.replace(at, std::string(from).size(), to);
        BinaryRun run = slap(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // No progress file may appear: the refusal has to come before the simulator writes its
        // results.
        EXPECT_FALSE(std::filesystem::exists(path("out/progress.csv")));
    }
    // The help of sim must not offer the options it refuses above.
    BinaryRun help = slap("sim --help");
    EXPECT_EQ(help.status, 0);
    for (const char* unused : {"--ads", "--loading", "--autosave", "--skip-tutorial"})
        EXPECT_EQ(help.out.find(unused), std::string::npos) << unused;
}

// Every command `run --help` lists is one the driver knows, under the usage it answers with.
TEST_F(CommandLineTest, RunHelpListsTheScriptCommandsAndTheDefaults) {
    BinaryRun help = slap("run --help");
    ASSERT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--autosave FLOAT=30"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("0.01 to 86400"), std::string::npos) << help.out;
    // Reads the list from its heading on. If the heading is gone, find gives npos and substr
    // throws, which fails the test.
    std::istringstream lines(help.out.substr(help.out.find("Script commands")));
    std::string line;
    std::getline(lines, line);
    int listed = 0;
    // The list ends at the first line that is not indented by two spaces.
    while (std::getline(lines, line) && line.rfind("  ", 0) == 0) {
        // The usage runs up to the next double space: "  wait N  pauses" has it at position 8, so
        // 8 - 2 = 6 characters are taken, "wait N". A line with no description is taken to its
        // end, because npos - 2 is still longer than the line.
        std::string usage = line.substr(2, line.find("  ", 2) - 2);
        SCOPED_TRACE(usage);
        std::string name = usage.substr(0, usage.find(' '));
        // Six surplus words provoke the usage answer, so a listed command that accepted them all
        // would fail here.
        BinaryRun run = script(name + " a b c d e f\n");
        EXPECT_NE(run.err.find("usage: " + usage), std::string::npos) << run.err;
        ++listed;
    }
    // Without this, a list that came out empty would pass with nothing checked.
    EXPECT_GT(listed, 0);
}

TEST_F(CommandLineTest, ScriptFromStandardInput) {
    // The second argument of slap is fed to the binary as standard input, which is what the script
    // name "-" reads.
    BinaryRun run = slap("run --seed 1 --script -", "frames 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["frame"], 2);
}

// A run, a replay and the simulator's copy of a store each keep their store in a
// temporary folder of their own, gone when they end.
TEST_F(CommandLineTest, RunsOnAStoreOfTheirOwnLeaveNothingInTheTemporaryFolder) {
    const std::string tmp = path("tmp"), replay = path("game.replay"), store = path("store.db");
    std::filesystem::create_directories(tmp);
    ASSERT_EQ(slap("prefs '" + store + "' set name Ann").status, 0);
    // The order matters: the first run records the replay file that the second one plays. The
    // simulator gets the store prepared above.
    const std::pair<const char*, std::string> cases[] = {
        {"script", "run --seed 1 --script - --record '" + replay + "'"},
        {"replay", "run --replay '" + replay + "'"},
        {"simulator", "sim --hours 0.05 --policy idle --prefs '" + store + "' --out '" + path("out") + "'"},
    };
    for (const auto& [label, args] : cases) {
        SCOPED_TRACE(label);
        // The cases share one temporary folder, given through TMPDIR, so it has to be empty again
        // after each of them.
        BinaryRun run = slap(args, "frames 5\ndump\n", "TMPDIR='" + tmp + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(tmp)) left.push_back(entry.path().string());
        // Comparing the lists rather than a count makes a failure print the paths that were left.
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

TEST_F(CommandLineTest, EveryAdPolicyIsAccepted) {
    for (const char* policy : {"always", "never", "flaky", "watch", "skip", "nofill", "fail"}) {
        SCOPED_TRACE(policy);
        // Each policy is given twice, as the option and as the script command, so a name known to
        // only one of them fails.
        BinaryRun run = script("ads " + std::string(policy) + "\n", std::string("--ads ") + policy);
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

}  // namespace
