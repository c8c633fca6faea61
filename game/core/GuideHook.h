#pragma once

// What the duel and the economy tell the tutorial, without knowing its class.
// The tutorial installs how to find itself when it starts up; until it is up
// (and in a world without it) `Up()` is null and nothing is told.
class GuideHook {
public:
    using Finder = GuideHook* (*)();

    // The tutorial once it has started up; null before.
    static GuideHook* Up() { return finder_ ? finder_() : nullptr; }
    static void install(Finder finder) { finder_ = finder; }

    // A tap on the first opponent landed.
    virtual void Click() = 0;
    // The first opponent is down and the camera is back.
    virtual void ClickEnd() = 0;
    // A coin pickup was collected.
    virtual void ClickCoin() = 0;
    // Coins on the floor fly off on their own.
    virtual bool CollectCoin() const = 0;
    // The bonus star was tapped.
    virtual void ClickPremiums() = 0;
    // The map changed to a new scene.
    virtual void Map() = 0;

protected:
    ~GuideHook() = default;

private:
    static inline Finder finder_ = nullptr;
};
