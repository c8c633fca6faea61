#pragma once
// Store records that duel tests start from.
#include <string>

namespace duel {

// "Player" records built from a new player's, with the groups a test cares about replaced.
struct PlayerRecord {
    std::string stage = "1,0,0,45,1,0,0,true,true,true";
    std::string hp = "1,100000,150000";
    std::string atk = "1,50000,30000";
    std::string ctr = "1,75000,0.01";
    std::string ctrDmg = "1,100000,1.5";
    std::string enemy = "0,60000,110000,30000,2430";
    std::string boss = "0,660000,900000,660000,1000000,2000,true";
    std::string rebirth = "0";

    std::string text() const {
        return stage + "|" + hp + "|" + atk + "|" + ctr + "|" + ctrDmg + "|" + enemy + "|" + boss + "|" + rebirth;
    }
};

}  // namespace duel
