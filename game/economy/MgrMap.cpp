/*
 * Swaps the scenery of the tour: one clone per prefab of the scene folder, of which the entry at
 * index_map is shown, with a backdrop chosen by the current boss level's city. ChangeMap3D only
 * advances index_map and ChangeMap makes the step visible, so they are called in that order.
 * ShowArena trades the current scene for the boss arena and back, camera settings included.
 */
#include "game/economy/MgrMap.h"

#include "game/core/FindOrLog.h"
#include "game/core/GuideHook.h"
#include "game/economy/CtrMap.h"
#include "game/economy/CupTour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Camera.h"

namespace {

constexpr const char* kSceneFolder = "Scene";

void show(CtrMap* map, bool on) {
    if (map) map->gameObject()->setActive(on);
}

}  // namespace

void MgrMap::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    auto& engine = eng::Engine::current();
    root = FindOrLog::scene("MgrMap", "Root/plantRoot");
    BossScene = FindOrLog::scene("MgrMap", "Root/plantRoot/BossScene");
    auto& res = engine.resources();
    for (const std::string& path : res.list(kSceneFolder)) {
        eng::GameObject* original = res.loadPrefab(path);
        if (!original || !root) continue;
        eng::GameObject* copy = engine.instantiate(*original, root.get());
        auto* map = copy->addComponent<CtrMap>();
        maps.emplace_back(map);
        map->Init();
    }
    if (maps.empty()) eng::Log::error("MgrMap: no map scenes in \"Scene\"");
    curMap = maps.empty() ? nullptr : maps.front().get();
    ChangeMap();
}

void MgrMap::ChangeMap() {
    // The old scene is hidden before curMap is replaced, since curMap is what tells which one is
    // shown. With no scenes loaded it becomes null, and the steps that need a scene are skipped.
    show(curMap.get(), false);
    curMap = index_map < static_cast<int>(maps.size()) ? maps[index_map].get() : nullptr;
    show(curMap.get(), true);
    const CupTour tour = CupTour::of(PlayerManager::instance().level_boss());
    index = tour.city;
    if (CtrMap* map = curMap.get()) map->ChangeBG(GetBG(std::string(tour.cityName())));
    const int boss = PlayerManager::instance().level_boss();
    if (boss >= 3 && boss <= 5)
        if (GuideHook* g = GuideHook::Up()) g->Map();
}

void MgrMap::ChangeMap3D() {
    ++index_map;
    // Wraps to the start: with three scenes, 2 goes to 3 and back to 0. With none it stays at 0.
    if (index_map >= static_cast<int>(maps.size())) index_map = 0;
}

void MgrMap::ShowArena(bool boss) {
    show(curMap.get(), !boss);
    if (eng::GameObject* arena = BossScene.get()) arena->setActive(boss);
    if (eng::Camera* cam = eng::Camera::main()) {
        cam->setClearFlags(boss ? eng::Camera::ClearFlags::SolidColor : eng::Camera::ClearFlags::Sky);
        cam->setFogEnabled(boss);
    }
}

void MgrMap::EnterBoss() { ShowArena(true); }

void MgrMap::ExitBoss() { ShowArena(false); }

// The boss level must be reset before this call, because ChangeMap reads it to choose the city and
// backdrop.
void MgrMap::Rebirth() {
    index_map = 0;
    ChangeMap();
    // A rebirth taken in a boss fight starts over in the city, not in the arena.
    ShowArena(false);
}

// What the load returned is kept under the city's name, so later requests for that city do not
// load again.
std::shared_ptr<const eng::Sprite> MgrMap::GetBG(const std::string& id) {
    auto it = BGS.find(id);
    if (it == BGS.end())
        it = BGS.emplace(id, eng::Engine::current().resources().loadSprite("Texture/" + id)).first;
    return it->second;
}

InfoMap MgrMap::GetInfoMapForId(int id) const {
    // The list shows the season being played, as the HUD's title does.
    const int ordinal = CupTour::of(PlayerManager::instance().level_boss()).ordinalInSeason(CupTour::cityOf(id));
    return InfoMap(id, CupTour::titleOf(ordinal), GetMapRate(id), std::to_string(CupTour::cityOf(id)), ordinal);
}

// Adds 2 per city up to id 5 and 2.5 after it. Both parts meet at 10 for id 5; id 6 gives 12.5,
// shown as +1250%.
float MgrMap::GetMapRate(int id) { return id <= 5 ? 2.0f * id : 10 + (id - 5) * 2.5f; }
