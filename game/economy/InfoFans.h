#pragma once
#include <array>
#include <string>
#include <string_view>

// One fan: its level, the diamonds its next level costs and the bonus it
// gives. The four kinds differ only in their bonus's base, step and text.
class InfoFans {
public:
    // The level-up price by level; level 5 and above pay the last entry.
    static constexpr std::array<int, 6> prices{0, 25, 50, 80, 110, 150};

    // A fan as stored: level 0 gives no bonus and level 1 the base, whatever
    // the stored rate; from level 2 the stored rate stands.
    InfoFans(int id, bool unlocked, int level, float rate, float baseRate, float step, std::string_view suffix);
    virtual ~InfoFans() = default;

    int id = 0;
    int price = 0;
    int level = 0;
    bool unlocked = false;
    float baseRate = 0;
    float rate = 0;      // the bonus now: 0.05 is 5 %
    float nextRate = 0;  // the bonus after the next level-up

    // Wins the fan: it becomes unlocked and goes to level 1.
    virtual void Unlock();
    // Pays `price` diamonds and goes up one level; the caller checks the balance.
    virtual void LevelUp();
    // "+3% crit.chance": the bonus of the next level.
    std::string GetCont() const;

    static int PriceOf(int level);

private:
    // The bonus after reaching the new `level`.
    void levelUp();

    float step_ = 0;
    std::string_view suffix_;
};
