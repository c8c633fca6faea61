// Prints the number display and the record texts for a fixed table of values.
// scripts/web --test runs it built for the desktop and built for the browser
// (under node) and compares the two outputs byte for byte.
#include "game/data/Atk.h"
#include "game/data/BigInt.h"
#include "game/data/CTR.h"
#include "game/data/CTR_DMG.h"
#include "game/data/Hp.h"
#include "game/data/RecordField.h"
#include "engine/compat/FloatChars.h"

#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    RecordField::appendGroup(out, fields);
    return out;
}

// Decimal digits from the generator's raw output, which the standard fixes
// (its distributions it does not).
std::string digits(std::mt19937& rng, int count) {
    // The first digit runs from 1 to 9, so a number has no leading zero and is not zero itself; a
    // count below 1 still gives one digit.
    std::string s(1, static_cast<char>('1' + rng() % 9));
    while (static_cast<int>(s.size()) < count) s += static_cast<char>('0' + rng() % 10);
    return s;
}

}  // namespace

int main() {
    std::ostream& out = std::cout;
    std::mt19937 rng(19);

    out << "# number display\n";
    std::vector<std::string> amounts = {"0", "1", "5", "30", "123", "500", "999", "1000", "1500", "9999", "10000",
                                        "150000", "999999", "1000000", "1234567", "-1234567", "99999999999"};
    for (int n = 1; n <= 262; ++n) amounts.push_back(digits(rng, n));
    for (int n = 1; n <= 262; n += 3) amounts.push_back("1" + std::string(static_cast<size_t>(n), '0'));
    for (const std::string& a : amounts) {
        BigInt v(a);
        out << a << " -> " << v.ToString() << " | *1.25 " << (v * 1.25f).ToString() << " | *0.333 "
            << (v * 0.333f).ToString() << " | /7 " << (v / 7).ToString() << " | ratio "
            << eng::compat::floatGeneralText(v / BigInt(digits(rng, 1 + static_cast<int>(rng() % 12))), 9) << "\n";
    }

    out << "# record floats\n";
    std::vector<float> floats = {0.0f, 0.01f, 0.0125f, 0.0225f, 1.5f, 1.5125f, 12.5f, 100.0f, 1250.0f, 1e-7f, 3.0e9f};
    for (int i = 0; i < 400; ++i) floats.push_back(static_cast<float>(rng() % 100000) / 997.0f);
    for (float f : floats)
        out << RecordField::fromFloat(f) << " " << eng::compat::floatText(f) << " "
            << eng::compat::floatFixedText(f) << "\n";

    out << "# record texts\n";
    for (int level = 1; level <= 60; level += 7) {
        Atk atk;
        Hp hp;
        CTR ctr;
        CTR_DMG dmg;
        for (int i = 1; i < level; ++i) {
            atk.LevelUp();
            hp.LevelUp();
            ctr.LevelUp();
            dmg.LevelUp();
        }
        out << joined(atk.fields()) << "|" << joined(hp.fields()) << "|" << joined(ctr.fields()) << "|"
            << joined(dmg.fields()) << "\n";
    }
    out << "# record reads\n";
    for (const char* text : {"0.5", "+2.25", " 3 ", "1e3", "abc", "", "0.0225", "-0.75", "1e40", "12.5x"}) {
        auto v = RecordField::tryFloat(text);
        out << '"' << text << "\" -> " << (v ? RecordField::fromFloat(*v) : std::string("none")) << "\n";
    }
    // A damaged field is thrown out of its read and caught where the record is loaded: the
    // browser build's exceptions must take the same way.
    out << "# damaged record reads\n";
    static const char* const names[] = {"level", "coins", "rate"};
    using Kind = RecordField::Group::Kind;
    for (const char* text : {"3,1500,0.5", "3,15x0,0.5", "x,1500,0.5", "3,1500,abc", "3,1500", ""}) {
        const RecordField::Group group(text, names, "group 1 ");
        out << '"' << text << "\" -> ";
        try {
            group.check({Kind::Int, Kind::Big, Kind::Float});
            out << "read\n";
        } catch (const RecordField::Error& e) {
            out << e.why << "\n";
        }
    }
    return 0;
}
