#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

// Access to the preference store and the save triggers: the game saves when it
// loses focus or is paused (once start-up has finished), when it quits, and
// every autosave interval while it runs. A desktop crash, kill or power cut
// comes with none of the first three, so the interval bounds what one loses.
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

    // Seconds of unscaled time between saves while the game runs (real time in
    // the window, frame time headless); 0 turns the autosave off. The setting
    // lasts as long as the current engine.
    static void setAutosaveInterval(float seconds);
    static float autosaveInterval() { return autosaveInterval_; }
    static constexpr float kAutosaveSeconds = 30;

    void update() override;
    void onApplicationFocus(bool focus) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    static inline float autosaveInterval_ = kAutosaveSeconds;
    float sinceSave_ = 0;
};
