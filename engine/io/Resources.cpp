/*
 * Turns content paths into JSON documents, picture and sound descriptions, prefab templates and
 * running scenes. Files are read through files_, and what loads successfully is kept in a map per
 * kind, while a failed path is not remembered there and is tried again at the next request. JSON
 * goes through parseJsonFile, with readJsonFile adding an optional store shared by all instances.
 * Prefabs are built under one inactive holder object, with a set of paths in progress to stop a
 * prefab from nesting itself. Scenes load at once in loadScene, or are queued by loadSceneAsync
 * and then progress only while update keeps being called.
 */
#include "engine/io/Resources.h"

#include "engine/io/ContentFaults.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/io/ContentFiles.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoad.h"
#include "engine/io/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Big-endian: bytes 00 00 01 00 give 256. The caller must make sure that at + 3 lies inside b. The
// cast through unsigned char keeps bytes above 0x7F from sign-extending into the higher bits.
uint32_t readBE32(const std::string& b, size_t at) {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

// Width and height from the IHDR chunk, which a PNG must start with.
bool readPngSize(const std::string& head, int& width, int& height) {
    static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (0-7), the chunk length (8-11), the type (12-15), the width
    // (16-19) and the height (20-23). The size test comes first because the reads below do not
    // check bounds.
    if (head.size() < 24 || head.compare(0, 8, kSignature) != 0 || head.compare(12, 4, "IHDR") != 0) return false;
    width = static_cast<int>(readBE32(head, 16));
    height = static_cast<int>(readBE32(head, 20));
    // A stored size above the int range turns negative in the cast, so this test refuses it along
    // with zero.
    return width > 0 && height > 0;
}

// Cuts at the last dot only: "a.b.png" gives "a.b", and a name without a dot comes back whole. The
// result is a view into fileName and must not outlive it.
std::string_view stem(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

// Trailing slashes are dropped so that "Flags/" and "Flags" both give "Flags/3", and thus the same
// cache key. An empty folder gives the bare name, with no leading slash.
std::string joinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!out.empty() && out.back() == '/') out.pop_back();
    if (!out.empty()) out += '/';
    out += name;
    return out;
}

// Parsed files by location, once keepParsedContent() has been called.
std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>>* keptParsed = nullptr;

}  // namespace

void Resources::keepParsedContent(bool keep) {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> kept;
    // Runs for true as well, so a repeated call starts again from an empty store. Documents
    // already handed out live on through their shared pointers.
    kept.clear();
    keptParsed = keep ? &kept : nullptr;
}

Resources::Resources(Engine& engine, std::string contentDir)
    : engine_(engine), files_(std::make_unique<ContentFiles>(std::move(contentDir))) {}

// Defined here and not in the header, where ContentFiles is only declared: unique_ptr needs the
// complete type to delete it.
Resources::~Resources() = default;

void Resources::setFiles(std::unique_ptr<ContentFiles> files) {
    files_ = std::move(files);
    // The caches are keyed by content path, which may name a different file in the new source.
    // Clearing prefabs_ drops only weak references; it does not itself destroy the templates.
    json_.clear();
    sprites_.clear();
    clips_.clear();
    prefabs_.clear();
}

std::unique_ptr<nlohmann::json> Resources::parseJsonFile(const std::string& file) {
    auto text = files_->read(file);
    if (!text) {
        ContentFaults::tell("resources", files_->location(file), "is missing or cannot be read");
        return nullptr;
    }
    try {
        // The last two arguments make the parser throw on bad input and skip comments, so content
        // files may contain them.
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(*text, nullptr, true, true));
    } catch (const nlohmann::json::parse_error& ex) {
        ContentFaults::tell("resources", files_->location(file), std::string("is not valid JSON: ") + ex.what());
        return nullptr;
    }
}

// Keyed by location and not by content path, so instances with different content folders do not
// get each other's files. Only successful parses are kept.
std::shared_ptr<const nlohmann::json> Resources::readJsonFile(const std::string& file) {
    const std::string where = files_->location(file);
    if (keptParsed)
        if (auto it = keptParsed->find(where); it != keptParsed->end()) return it->second;
    std::shared_ptr<const nlohmann::json> doc = parseJsonFile(file);
    if (doc && keptParsed) keptParsed->emplace(where, doc);
    return doc;
}

std::shared_ptr<const nlohmann::json> Resources::loadJson(std::string_view path) {
    if (auto it = json_.find(path); it != json_.end()) return it->second;
    auto doc = readJsonFile(std::string(path) + ".json");
    if (!doc) return nullptr;
    json_.emplace(std::string(path), doc);
    return doc;
}

std::shared_ptr<const Sprite> Resources::loadSprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    std::string file = std::string(path) + ".png";
    // The header is all readPngSize looks at, so the pixels are not asked for.
    auto head = files_->read(file, 24);
    if (!head) {
        ContentFaults::tell("resources", files_->location(file), "is missing or cannot be read");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    if (!readPngSize(*head, sprite->width, sprite->height)) {
        ContentFaults::tell("resources", files_->location(file), "is not a PNG picture");
        return nullptr;
    }
    sprite->name = std::string(path);
    sprite->path = files_->location(file);
    sprites_.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<const AudioClip> Resources::loadClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string file = std::string(path) + ".wav";
    auto bytes = files_->read(file);
    if (!bytes) {
        ContentFaults::tell("resources", files_->location(file), "is missing or cannot be read");
        return nullptr;
    }
    auto length = WavFile::length(*bytes);
    if (!length) {
        ContentFaults::tell("resources", files_->location(file), "is not a WAV sound");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    size_t slash = path.rfind('/');
    // Only the last part of the path: "Sound/Atk1" is named "Atk1", whereas a Sprite's name is its
    // full content path.
    clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    clip->path = files_->location(file);
    clip->length = *length;
    clips_.emplace(std::string(path), clip);
    return clip;
}

// Makes the holder on first use, and again if the old one is gone or being destroyed. Being
// persistent, it keeps the templates through a scene change.
GameObject* Resources::prefabHolder() {
    if (GameObject* h = holder_.get(); h && !h->destroying()) return h;
    GameObject* h = engine_.createObject(std::string(kPrefabHolder));
    h->setActive(false);
    engine_.scene().markPersistent(h);
    holder_ = h;
    return h;
}

GameObject* Resources::loadPrefab(std::string_view path) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) {
        if (GameObject* t = it->second.get(); t && !t->destroying()) return t;
        // The template died since it was cached. The stale entry has to go, because the emplace at
        // the end would not overwrite it.
        prefabs_.erase(it);
    }
    // Catches cycles of any length: while A builds B and B asks for A, the set holds both, and the
    // inner request for A gets nullptr.
    if (prefabsBuilding_.count(path)) {
        ContentFaults::tell("resources", files_->location(std::string(path) + ".json"), "contains itself");
        return nullptr;
    }
    auto doc = readJsonFile(std::string(path) + ".json");
    if (!doc) return nullptr;
    auto root = doc->find("object");
    if (root == doc->end() || !root->is_object()) {
        ContentFaults::tell("resources", files_->location(std::string(path) + ".json"), "has no \"object\"");
        return nullptr;
    }
    // Marked only after the file has passed its checks, so the early returns above leave no mark
    // behind that would block later loads.
    prefabsBuilding_.emplace(path);
    SceneBuilder builder(*this, std::string(path));
    builder.add(*root, prefabHolder());
    builder.step();
    // Erased through find, which accepts a string_view; erase by key would need a std::string.
    prefabsBuilding_.erase(prefabsBuilding_.find(path));
    GameObject* tmpl = builder.tops().empty() ? nullptr : builder.tops().front().get();
    if (!tmpl) return nullptr;
    // A root without a name of its own is called after the file: "Boss/0" becomes "0".
    if (!root->contains("name")) {
        size_t slash = path.rfind('/');
        tmpl->setName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    }
    prefabs_.emplace(std::string(path), tmpl);
    return tmpl;
}

// Files that differ only by extension share a path: "0.png", "0.wav" and "1.png" in "Flags" give
// "Flags/0" and "Flags/1". std::unique removes neighbouring repeats only, so this leans on the
// order files_->list returns.
std::vector<std::string> Resources::list(std::string_view folder) const {
    std::vector<std::string> out;
    for (const std::string& name : files_->list(folder)) out.push_back(joinPath(folder, stem(name)));
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Runs each matching file through the given single-item loader, so items come from and go into the
// same cache. One that fails is left out and the rest still load; a missing folder gives an empty
// list.
template <class T>
std::vector<std::shared_ptr<const T>> Resources::loadAll(
    std::string_view folder, std::string_view ext, std::shared_ptr<const T> (Resources::*load)(std::string_view)) {
    std::vector<std::shared_ptr<const T>> out;
    if (!files_->isFolder(folder)) {
        Log::errorf("resources: missing folder '{}'", files_->location(folder));
        return out;
    }
    for (const std::string& name : files_->list(folder)) {
        // The name must be longer than the extension, so a file called just ".png" is skipped. The
        // comparison is case-sensitive.
        if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) continue;
        if (auto item = (this->*load)(joinPath(folder, stem(name)))) out.push_back(std::move(item));
    }
    return out;
}

std::vector<std::shared_ptr<const Sprite>> Resources::loadAllSprites(std::string_view folder) {
    return loadAll<Sprite>(folder, ".png", &Resources::loadSprite);
}

std::vector<std::shared_ptr<const AudioClip>> Resources::loadAllClips(std::string_view folder) {
    return loadAll<AudioClip>(folder, ".wav", &Resources::loadClip);
}

// Fills one of two fields: kept, a read-only document shared with other instances, or own, a
// document belonging to this load alone. On failure it returns an empty SceneDoc, which callers
// test with !doc.
SceneDoc Resources::readSceneFile(std::string_view name) {
    std::string file = "scenes/" + std::string(name) + ".json";
    SceneDoc doc;
    if (keptParsed)
        doc.kept = readJsonFile(file);
    else
        doc.own = parseJsonFile(file);
    const nlohmann::json* read = doc.kept ? doc.kept.get() : doc.own.get();
    if (!read) return {};
    auto objects = read->find("objects");
    if (objects == read->end() || !objects->is_array()) {
        ContentFaults::tell("resources", files_->location(file), "has no \"objects\" list");
        return {};
    }
    return doc;
}

bool Resources::loadScene(std::string_view name) {
    auto doc = readSceneFile(name);
    if (!doc) {
        failedScenes_.emplace(name);
        return false;
    }
    // Unloading waits until the new file has been read and checked; done earlier, a bad file would
    // leave no scene at all.
    engine_.scene().unloadScene();
    SceneLoad load(*this, engine_, std::string(name));
    load.begin(std::move(doc));
    load.builder_->step();
    load.activate();
    sceneName_ = load.name();
    return true;
}

// Only queues the load. loads_ holds a reference too, so the load goes on even if the caller drops
// the returned pointer.
std::shared_ptr<SceneLoad> Resources::loadSceneAsync(std::string_view name) {
    std::shared_ptr<SceneLoad> load(new SceneLoad(*this, engine_, std::string(name)));
    loads_.push_back(load);
    return load;
}

void Resources::update() {
    if (loads_.empty()) return;
    // Index loop: activating a scene may start another load.
    for (size_t i = 0; i < loads_.size(); ++i) {
        // Copied, not referenced: a load started during advance can make loads_ reallocate. Such a
        // load is also reached in this same pass, since size() is read again each round.
        std::shared_ptr<SceneLoad> load = loads_[i];
        if (!load->begun()) {
            auto doc = readSceneFile(load->name());
            if (!doc) {
                failedScenes_.emplace(load->name());
                load->fail();
                continue;
            }
            load->begin(std::move(doc));
        }
        // The budget applies to each load separately: with 16, two loads in progress are each
        // given 16.
        load->advance(budget_);
        if (load->isDone()) sceneName_ = load->name();
    }
    // Removed only after the loop, so the indices stay valid during it. Callers can still query a
    // finished load through their own pointer.
    std::erase_if(loads_, [](const std::shared_ptr<SceneLoad>& l) { return l->isDone() || l->failed(); });
}

}  // namespace eng

namespace eng {

// A queued load counts as failed only after update has tried to read its file.
bool Resources::sceneFailed(std::string_view name) const { return failedScenes_.find(name) != failedScenes_.end(); }

std::string Resources::sceneFile(std::string_view name) const {
    return files_->location("scenes/" + std::string(name) + ".json");
}

}  // namespace eng
