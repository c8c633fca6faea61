#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingleMono.h"
#include "game/economy/InfoFans.h"

class Fans_ATK;
class Fans_CTR;
class Fans_CTR_DMG;
class Fans_MoreCoin;

// The four fans, the price of winning the next one and the "Fans" record.
class ModelFans : public SingleMono<ModelFans> {
public:
    static constexpr std::string_view defaulStr = "10|0|0,false,0|0,false,0|0,false,0|0,false,0";
    static constexpr int kFans = 4;

    Fans_ATK* fans_ATK = nullptr;
    Fans_CTR* fans_CTR = nullptr;
    Fans_CTR_DMG* fans_CTR_DMG = nullptr;
    Fans_MoreCoin* fans_MoreCoin = nullptr;
    std::vector<InfoFans*> infos;         // by id
    std::vector<InfoFans*> infos_unlock;  // not won yet, by id
    int curPrice = 10;                    // diamonds the next win costs
    int lockedCount = 0;                  // fans won so far

    ModelFans();
    ~ModelFans() override;

    // Reads the record (a damaged one is kept aside and the default read) and
    // hands the fans' bonuses to the attack roll.
    void Init(std::function<void()> initComplete) override;
    InfoFans* GetByID(int id) const;
    // Pays curPrice diamonds and wins one of the fans not won yet, at random;
    // the caller checks the balance and that one is left.
    InfoFans* UnlockRandom();
    void UpdatePrice();
    const std::string& SaveData();

    // The bonus of fan `id` now; 0 before the model has started.
    static float RateOf(int id);

private:
    void Read(std::string_view text);

    std::array<std::unique_ptr<InfoFans>, kFans> owned_;
    std::string data_save;
};
