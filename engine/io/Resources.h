#pragma once
#include "engine/scene/Object.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class ContentFiles;
class Engine;
class GameObject;
class SceneLoad;
struct SceneDoc;
struct AudioClip;
struct Sprite;

// Loads content by path relative to the content folder, without extension:
// "DataAssets/Item" (JSON), "Flags/3" (PNG), "Sound/Atk1" (WAV), "Boss/0"
// (prefab JSON), scenes from "scenes/<name>.json". Items are cached by path.
// A missing or unreadable file gives nullptr and one error line naming it.
class Resources {
public:
    Resources(Engine& engine, std::string contentDir);
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    ContentFiles& files() { return *files_; }
    // Plugs in another source of content files (asset packs); drops every cache.
    void setFiles(std::unique_ptr<ContentFiles> files);
    // From now on every engine of this process shares the JSON files it parsed,
    // keyed by location: for a process that starts many engines, one after the
    // other, on content that does not change while it runs. false: every engine
    // parses for itself again, the kept files dropped.
    static void keepParsedContent(bool keep = true);

    std::shared_ptr<const nlohmann::json> loadJson(std::string_view path);
    std::shared_ptr<const Sprite> loadSprite(std::string_view path);
    std::shared_ptr<const AudioClip> loadClip(std::string_view path);
    // The template object of a prefab, kept inactive under the persistent root
    // "__prefabs"; copy it with Engine::instantiate.
    GameObject* loadPrefab(std::string_view path);

    // Every picture or clip directly in `folder`, sorted by file name.
    std::vector<std::shared_ptr<const Sprite>> loadAllSprites(std::string_view folder);
    std::vector<std::shared_ptr<const AudioClip>> loadAllClips(std::string_view folder);
    // Paths (without extension) of the files directly in `folder`, sorted by name: "Flags/0", "Flags/1".
    std::vector<std::string> list(std::string_view folder) const;

    // Replaces the current scene (persistent roots stay) with scenes/<name>.json,
    // waking the new components once the whole tree is built. False when the
    // file is missing or bad; the current scene then stays.
    bool loadScene(std::string_view name);
    // The same spread over frames. The file is read and parsed at the next update,
    // where a missing or bad one fails the load (SceneLoad::failed).
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    // Objects an asynchronous load builds per frame.
    void setSceneBuildBudget(size_t objectsPerFrame) { budget_ = objectsPerFrame ? objectsPerFrame : 1; }

    // Whether a load of scenes/<name>.json failed: the file missing or bad.
    bool sceneFailed(std::string_view name) const;
    // Where the player finds scenes/<name>.json.
    std::string sceneFile(std::string_view name) const;

    // The name of the scene loaded last ("level01"); empty before any.
    const std::string& sceneName() const { return sceneName_; }

    // Once a frame, from the engine: advances asynchronous scene loads.
    void update();

    static constexpr std::string_view kPrefabHolder = "__prefabs";

private:
    // The parsed file, or nothing (after logging) when it is missing or not JSON.
    std::unique_ptr<nlohmann::json> parseJsonFile(const std::string& file);
    std::shared_ptr<const nlohmann::json> readJsonFile(const std::string& file);
    SceneDoc readSceneFile(std::string_view name);
    GameObject* prefabHolder();
    template <class T>
    std::vector<std::shared_ptr<const T>> loadAll(std::string_view folder, std::string_view ext,
                                                  std::shared_ptr<const T> (Resources::*load)(std::string_view));

    Engine& engine_;
    std::unique_ptr<ContentFiles> files_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> json_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::map<std::string, Weak<GameObject>, std::less<>> prefabs_;
    std::set<std::string, std::less<>> prefabsBuilding_;
    Weak<GameObject> holder_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    size_t budget_ = 16;
    std::string sceneName_;
    std::set<std::string, std::less<>> failedScenes_;
};

}  // namespace eng
