#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SingleMono.h"
#include "game/data/BigInt.h"
#include "game/data/RecordField.h"
#include "game/economy/InfoSkin.h"

// The twelve skins, the owned ones, the worn one and the "Skin" record.
class ModelSkin : public SingleMono<ModelSkin> {
public:
    static constexpr std::string_view defaulStr = "0|0|1";
    static constexpr int kSkins = 12;

    BigInt basePrice;
    float baseSpeed = 0;
    float baseAtk = 0;
    int skinCount = 0;
    int curPrice_Diamond = 0;
    std::vector<InfoSkin> infos;  // by id
    // The owned skins by id, with the order they were bought in kept in order_.
    std::map<int, InfoSkin*> infos_locked;
    InfoSkin* curSkin = nullptr;

    void Init(std::function<void()> initComplete) override;
    // Builds the table and reads the record; a damaged record is kept aside and
    // the default read, and a worn skin that is not owned gives way to skin 0.
    void InitData();
    InfoSkin* GetSkin(int id);
    // Makes skin `id` owned; the caller has paid.
    void LockedSkin(int id);
    // Wears the owned skin `id`.
    void Used(int id);
    const std::string& SaveData();

    // The worn skin's bonuses; 0 before the model has started.
    static float CurAtk();
    static float CurSpeed();

private:
    void BuildTable();
    void Read(std::string_view text);
    static int WornSkin(const RecordField::Group& worn, const std::vector<int>& owned);

    std::vector<int> order_;  // owned ids in the order they were acquired
    std::string data_save;
};
