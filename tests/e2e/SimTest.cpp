/*
 * Runs the `sim` command, which plays the game under named policies and writes progress.csv and
 * progress.svg into an output folder. The fixture builds the call and reads the table back, and
 * the small parser above it turns each row into a map by column name, so checks do not depend on
 * column order. The tests cover repeatability, the shape of table and chart, the course of the
 * curves, starting from a saved store without touching it, and bad calls. The last test checks
 * directly how amounts are written and read back.
 */
#include "tests/e2e/E2eFixture.h"

#include "app/sim/ProgressRow.h"
#include "game/data/BigInt.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// One line of progress.csv by column name.
using CsvRow = std::map<std::string, std::string>;

// Splits at commas only and knows no quoting, which is enough for a table of plain names and
// numbers. The list starts with one empty cell, so "a," gives "a" and "", and an empty line gives
// a single empty cell.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Takes the first line as the header and keys each later row by it.
std::vector<CsvRow> parseCsv(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = cells(line);
    std::vector<CsvRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> c = cells(line);
        EXPECT_EQ(c.size(), header.size()) << line;
        CsvRow row;
        // The check above does not stop the test, so the loop runs only to the shorter of the two
        // and cannot read past either list.
        for (size_t i = 0; i < std::min(c.size(), header.size()); ++i) row[header[i]] = c[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// Meant for the small counting columns. std::stoi stops at the first character that is no digit,
// so a large amount such as 1.23456789012345e15 would read as 1. A missing column throws.
int num(const CsvRow& r, const char* column) { return std::stoi(r.at(column)); }

class SimTest : public E2eTest {
protected:
    // Runs the simulator into the folder `out` of the test folder.
    BinaryRun sim(const std::string& args, const std::string& out = "out") const {
        // Runs that are to be compared within one test need different `out` names, or the second
        // would write over the first.
        return slap("sim " + args + " --out '" + path(out) + "'");
    }
    std::string csv(const std::string& out = "out") const { return read(path(out) + "/progress.csv"); }
};

TEST_F(SimTest, TheSameSeedGivesTheSameTableAndChart) {
    const std::string args = "--hours 0.1 --policy greedy,idle --seed 5";
    BinaryRun a = sim(args, "a");
    BinaryRun b = sim(args, "b");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // Guards against two empty tables passing as equal.
    EXPECT_FALSE(csv("a").empty());
    EXPECT_EQ(csv("a"), csv("b"));
    EXPECT_EQ(read(path("a") + "/progress.svg"), read(path("b") + "/progress.svg"));
}

TEST_F(SimTest, ARowPerMinuteAndALinePerPolicy) {
    BinaryRun one = sim("--hours 0.05 --policy tapper --seed 2", "one");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(csv("one").substr(0, csv("one").find('\n')),
              "minute,boss_level,level,coins,diamonds,rebirths,hp_level,atk_level,ctr_level,ctr_dmg_level,"
              "player_attack,enemy_hp");
    // 0.05 h is 3 minutes, so three rows, numbered from 1 at the end of the first minute rather
    // than from 0.
    std::vector<CsvRow> rows = parseCsv(csv("one"));
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(num(rows[static_cast<size_t>(i)], "minute"), i + 1);
    ASSERT_EQ(one.lines().size(), 1u) << one.out;
    // rfind with start 0 matches only at the very beginning, so this tests for a prefix.
    EXPECT_EQ(one.lines()[0].rfind("tapper: boss level ", 0), 0u) << one.out;
    EXPECT_NE(one.out.find("game seconds per wall second"), std::string::npos) << one.out;
    EXPECT_EQ(one.err, "") << "no progress bar off a terminal";

    BinaryRun two = sim("--hours 0.05 --policy noads,tapper --seed 2", "two");
    ASSERT_EQ(two.status, 0) << two.err;
    // The policy column is there only when several policies share the table; with a single one the
    // header starts at minute.
    EXPECT_EQ(csv("two").rfind("policy,minute,", 0), 0u);
    EXPECT_EQ(two.lines().size(), 2u) << two.out;
    std::string svg = read(path("two") + "/progress.svg");
    size_t lines = 0;
    // Moves on by one character after each hit, so each polyline tag is counted once.
    for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    EXPECT_EQ(lines, 6u) << "three panels, a line per policy in each";
    for (const char* word : {">noads<", ">tapper<", " h</text>", "Boss level", "Rebirths", "Coins (log scale)"})
        EXPECT_NE(svg.find(word), std::string::npos) << word;
}

TEST_F(SimTest, CurvesKeepTheirOrderAndGreedyGetsFurtherThanIdle) {
    BinaryRun run = sim("--hours 0.2 --policy idle,greedy --seed 9");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::vector<CsvRow>> by;
    // The rows of both policies stand in one table; grouping keeps their order, so each list runs
    // through the minutes from 1 to 12 (0.2 h).
    for (CsvRow& r : parseCsv(csv())) by[r.at("policy")].push_back(r);
    ASSERT_EQ(by["idle"].size(), 12u);
    ASSERT_EQ(by["greedy"].size(), 12u);
    for (auto& [policy, rows] : by) {
        SCOPED_TRACE(policy);
        for (size_t i = 1; i < rows.size(); ++i) {
            const CsvRow &was = rows[i - 1], &now = rows[i];
            EXPECT_GE(num(now, "rebirths"), num(was, "rebirths"));
            // A rebirth may set the levels back, so they are compared only between rows with the
            // same number of rebirths.
            if (num(now, "rebirths") == num(was, "rebirths")) {
                EXPECT_GE(num(now, "boss_level"), num(was, "boss_level"));
                EXPECT_GE(num(now, "level"), num(was, "level"));
                for (const char* a : {"hp_level", "atk_level", "ctr_level", "ctr_dmg_level"})
                    EXPECT_GE(num(now, a), num(was, a));
            }
        }
    }
    EXPECT_EQ(num(by["idle"].back(), "atk_level"), 1) << "idle buys nothing";
    // Further: more rebirths, else a higher boss level, else more upgrade levels.
    auto standing = [](const CsvRow& r) {
        // Tuples compare from left to right, so one more rebirth outweighs any boss level. The
        // four upgrade levels are added up so that it does not matter which of them a policy
        // prefers.
        return std::tuple{num(r, "rebirths"), num(r, "boss_level"),
                          num(r, "hp_level") + num(r, "atk_level") + num(r, "ctr_level") + num(r, "ctr_dmg_level")};
    };
    EXPECT_GT(standing(by["greedy"].back()), standing(by["idle"].back()));
}

TEST_F(SimTest, StartsFromAStoreAndLeavesItAsItWas) {
    std::filesystem::create_directories(path("home"));
    const std::string store = path("home/save.db");
    auto listing = [&] {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path("home"))) names.push_back(e.path().filename().string());
        // The order in which a directory is iterated is unspecified, so the names are sorted to
        // make two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    };
    // Two minutes of real play make a store that differs from a new game; without that the fresh
    // and the saved run could not be told apart.
    BinaryRun played = script("wait 120\n", "--skip-tutorial --prefs '" + store + "'");
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string before = read(store);
    // Equal bytes alone would not show a store that was rewritten with the same content; the time
    // stamp does. The listing does the same for files left beside it, and it is taken after the
    // played run so that what the game itself leaves there counts as already present.
    const auto stamp = std::filesystem::last_write_time(store);
    const auto files = listing();

    BinaryRun fresh = sim("--hours 0.02 --policy idle --seed 4", "fresh");
    BinaryRun saved =
        slap("sim --hours 0.02 --policy idle --seed 4 --out '" + path("saved") + "' --prefs '" + store + "'");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_NE(csv("fresh"), csv("saved")) << "the run did not start from the store";
    EXPECT_EQ(read(store), before);
    EXPECT_EQ(std::filesystem::last_write_time(store), stamp);
    EXPECT_EQ(listing(), files) << "nothing new beside the store";
}

TEST_F(SimTest, BadCallsStopWithOneLineAndStatus2) {
    struct Case {
        const char* label;
        std::string args;
        const char* said;
        const char* env = "";  // set for the run, as NAME=VALUE
    };
    const std::string junk = write("junk.db", std::string(3000, '\x11'));
    // `said` is the part of the message that points at the cause. The last case uses the damaged
    // store as well, yet expects the complaint about the folder.
    const Case cases[] = {
        {"no hours", "sim", "--hours"},
        {"hours not a number", "sim --hours soon", "--hours"},
        {"zero hours", "sim --hours 0", "--hours"},
        {"negative hours", "sim --hours -2", "--hours"},
        {"too many hours", "sim --hours 1e9", "--hours"},
        {"hours not finite", "sim --hours nan", "--hours"},
        {"unknown policy", "sim --hours 0.1 --policy lazy", "lazy"},
        {"empty policy in a list", "sim --hours 0.1 --policy idle,", "unknown policy"},
        {"policy twice", "sim --hours 0.1 --policy idle,idle", "twice"},
        {"seed not a number", "sim --hours 0.1 --seed x", "--seed"},
        {"damaged store", "sim --hours 0.1 --prefs '" + junk + "'", "junk.db"},
        {"missing store", "sim --hours 0.1 --prefs '" + path("none.db") + "'", "none.db"},
        // The store is copied into a temporary folder of the run's own.
        {"temporary folder missing", "sim --hours 0.1 --prefs '" + junk + "'", "no-such-dir ($TMPDIR) is not a folder",
         "TMPDIR=no-such-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BinaryRun run = slap(c.args + " --out '" + path("out") + "'", "", c.env);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // This has to stop the test: for an empty text, size() - 1 wraps round to npos, which is
        // also what find returns, so the next check would pass.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // All cases share this folder, so no failing call may leave a table behind, not even an
        // empty one.
        EXPECT_FALSE(std::filesystem::exists(path("out") + "/progress.csv"));
    }
    EXPECT_EQ(read(junk), std::string(3000, '\x11'));
}

// Amounts past 15 digits are written as a mantissa of their first 15 digits
// and a power of ten; the chart's logarithm and the digit count read both forms.
TEST(SimAmounts, PlainUpToFifteenDigitsThenMantissaAndPower) {
    struct Case {
        std::string thousandths, written;
        long digits;
    };
    const std::string d15 = "123456789012345";
    // The input is in thousandths, so the last three digits fall away first: 999 becomes 0. With
    // 19 digits, 1234567890123456 remains; its 16th digit is cut off and not rounded, giving
    // 1.23456789012345e15. The last case has 15 + 2000 - 3 = 2012 digits, hence the power 2011.
    const std::vector<Case> cases = {
        {"0", "0", 1},
        {"999", "0", 1},
        {"-5000", "-5", 1},
        {d15 + "999", d15, 15},
        {"999999999999999999", "999999999999999", 15},
        {"1000000000000000000", "1.00000000000000e15", 16},
        {d15 + "6789", "1.23456789012345e15", 16},
        {"-" + d15 + "6789", "-1.23456789012345e15", 16},
        {d15 + std::string(2000, '9'), "1.23456789012345e2011", 2012},
    };
    for (const Case& c : cases) {
        // Shortens the trace, as the last case is over 2000 characters long.
        SCOPED_TRACE(c.thousandths.substr(0, 40));
        EXPECT_EQ(ProgressRow::amount(BigInt(c.thousandths)), c.written);
        EXPECT_EQ(ProgressRow::digitCount(c.written), c.digits);
    }
    // The logarithm from the written form is the one from the whole text's first 15 digits.
    EXPECT_DOUBLE_EQ(ProgressRow::log10("1.23456789012345e2011"), std::log10(123456789012345.0) + 1997);
    EXPECT_DOUBLE_EQ(ProgressRow::log10(d15), std::log10(123456789012345.0));
    // Zero has no logarithm; it is given as 0, so an empty purse still has a finite place on the
    // chart.
    EXPECT_EQ(ProgressRow::log10("0"), 0);
}

}  // namespace
