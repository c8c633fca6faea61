#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

// Access to the preference store and the save triggers: the game saves only
// when it loses focus or is paused (once start-up has finished) and when it quits.
class CtrPersistence : public eng::Component {
public:
    static constexpr std::string_view playerKey = "Player";
    static constexpr std::string_view GuideKey = "Guide";
    static constexpr std::string_view SkinKey = "Skin";
    static constexpr std::string_view FansKey = "Fans";
    static constexpr std::string_view nameKey = "name";

    // Made on first access on a scene object of its own (not kept across scene loads).
    static CtrPersistence* instance() { return GetInstance(); }
    static CtrPersistence* GetInstance();

    void Init() {}

    // One record by its key, without a flush; any other key saves all five
    // records, then flushes the store.
    void save(std::string_view key);
    void SavePlayerData();
    void SaveGuideData();
    void SaveSkinData();
    void SaveFansData();
    void Savename();

    // Empty text when missing.
    static std::string GetStr(std::string_view key);
    // 0 when missing.
    static int GetInt(std::string_view key);
    // The lowest float when missing.
    static float GetFloat(std::string_view key);
    static bool HasKey(std::string_view key);

    void onApplicationFocus(bool focus) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};
