#pragma once
#include "game/core/SingleMono.h"
#include "game/data/PlayerManager.h"
#include "game/economy/InfoMap.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class GameObject;
struct Sprite;
}  // namespace eng

class CtrMap;

// The scenery of the cup tour: the 3D map scenes under "Root/plantRoot", the
// backdrop of the current city, the boss arena, and the cities of the map list.
// The 3D scene moves on after every boss victory, apart from the city.
class MgrMap : public SingleMono<MgrMap> {
public:
    static constexpr auto& cupsName = PlayerManager::cupsName;
    static constexpr auto& cupsFinalName = PlayerManager::cupsFinalName;

    eng::Weak<eng::GameObject> root;
    std::vector<eng::Weak<CtrMap>> maps;
    std::map<std::string, std::shared_ptr<const eng::Sprite>, std::less<>> BGS;
    eng::Weak<CtrMap> curMap;
    eng::Weak<eng::GameObject> BossScene;
    int index = 0;      // city of the current boss level
    int index_map = 0;  // entry of `maps` shown; not saved

    void Init(std::function<void()> initComplete) override;
    // Shows the 3D scene of index_map with the current city's backdrop.
    void ChangeMap();
    // The next 3D scene, shown at the next ChangeMap.
    void ChangeMap3D();
    void EnterBoss();
    void ExitBoss();
    // The first 3D scene, the first city, out of the boss arena.
    void Rebirth();
    // The backdrop "Texture/" + city name, loaded once.
    std::shared_ptr<const eng::Sprite> GetBG(const std::string& id);
    // City `id` of the list, in the season of the current boss level.
    InfoMap GetInfoMapForId(int id) const;
    static float GetMapRate(int id);

private:
    void ShowArena(bool boss);
};
