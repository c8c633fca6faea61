/*
 * Plays clips through AudioManager and SoundPool and checks what reaches the null audio device,
 * which points are busy and what the history keeps. A play takes a free point, or copies the Sound
 * object when none is free, and the point is released after a delay in game time. The scene
 * objects are built before the pool and the manager are initialised, in that order.
 */
#include "tests/game/SupportFixture.h"

#include "game/audio/AudioManager.h"
#include "game/audio/SoundPool.h"
#include "game/data/PlayerManager.h"
#include "engine/audio/AudioSource.h"

#include <string>
#include <vector>

namespace {

struct SoundTest : support::World {
    eng::GameObject* sound = nullptr;

    void writeContent() override {
        // The clips are far shorter than the time a point stays busy, so the tests can tell that
        // delay from the clip's length.
        for (const char* name : {"Atk1", "Atk2", "Atk3", "Atk4", "Atk5", "Atk6", "Boss1", "Money1"})
            content.write(std::string("Sound/") + name + ".wav", support::wav(800));  // 0.1 s
    }
    void SetUp() override {
        // The base set-up comes first, because the objects below are made in its world.
        World::SetUp();
        eng::GameObject* root = make("AudioManager");
        sound = make("Sound", root);
        sound->addComponent<eng::AudioSource>();
        SoundPool::instance()->Init();
        AudioManager::instance().Init();
    }
    SoundPool& pool() { return *SoundPool::instance(); }
    // Clip names the audio device was asked to play, in order.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (auto& p : engine->nullAudioDevice().played()) out.push_back(p.clip);
        return out;
    }
    std::vector<std::string> history() { return {pool().played().begin(), pool().played().end()}; }
};

TEST_F(SoundTest, SlapImpactsCycleThroughTheSixSlapClips) {
    // Six clips and seven plays: the last wraps round to Atk1 and leaves the index at 1.
    for (int i = 0; i < 7; ++i) {
        AudioManager::instance().PlaySoundAtk();
        run(0.5f);
    }
    const std::vector<std::string> want{"Atk1", "Atk2", "Atk3", "Atk4", "Atk5", "Atk6", "Atk1"};
    EXPECT_EQ(heard(), want);
    EXPECT_EQ(history(), want);
    EXPECT_EQ(pool().index, 1);
}

TEST_F(SoundTest, WithSoundEffectsOffNothingPlaysAndTheRotationStands) {
    PlayerManager::instance().SetIsSfs(false);
    AudioManager::instance().PlaySoundAtk();
    AudioManager::instance().PlaySoundAtk();
    AudioManager::instance().PlaySound("Boss1");
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(pool().index, 0);
    ASSERT_EQ(pool().Sounds.size(), 1u);
    EXPECT_TRUE(pool().Sounds[0]->canUse) << "no point is taken";

    PlayerManager::instance().SetIsSfs(true);
    AudioManager::instance().PlaySoundAtk();
    // The muted calls did not advance the rotation, so this is Atk1 and not Atk3.
    EXPECT_EQ(heard(), std::vector<std::string>{"Atk1"});
}

TEST_F(SoundTest, OverlappingSoundsGrowThePoolOnlyWhenEveryPointIsBusy) {
    // No time passes between the two plays, so the second finds the only point busy and a copy is
    // made.
    pool().PlaySound("Atk1");
    pool().PlaySound("Boss1");
    ASSERT_EQ(pool().Sounds.size(), 2u);
    eng::GameObject* copy = pool().Sounds[1]->gameObject();
    EXPECT_NE(copy, sound);
    EXPECT_EQ(copy->parent(), engine->find("AudioManager"));
    EXPECT_EQ(copy->getComponent<ASPoint>(), pool().Sounds[1].get()) << "one point per copy";
    EXPECT_TRUE(copy->getComponent<eng::AudioSource>()->isPlaying());

    // A point is free again 1.5 s of game time after it started, however short its clip.
    run(1.4f);
    EXPECT_FALSE(pool().Sounds[0]->canUse);
    // 1.4 + 0.2 = 1.6 s, just past the 1.5 s delay.
    run(0.2f);
    EXPECT_TRUE(pool().Sounds[0]->canUse);
    EXPECT_TRUE(pool().Sounds[1]->canUse);

    // Both free: the last one is taken and nothing new is made.
    pool().PlaySound("Money1");
    EXPECT_EQ(pool().Sounds.size(), 2u);
    // With both free, the later point in the list is chosen, not the first.
    EXPECT_FALSE(pool().Sounds[1]->canUse);
    EXPECT_TRUE(pool().Sounds[0]->canUse);
}

TEST_F(SoundTest, PointsCountTheirDelayInGameTime) {
    engine->time().setTimeScale(0);
    pool().PlaySound("Atk1");
    // Twice the delay in real time, yet at scale 0 no game time passes and the point stays taken.
    run(3.0f);
    EXPECT_FALSE(pool().Sounds[0]->canUse) << "a paused game holds the point";
    engine->time().setTimeScale(1);
    run(1.6f);
    EXPECT_TRUE(pool().Sounds[0]->canUse);
}

TEST_F(SoundTest, AnUnknownClipPlaysNothing) {
    pool().PlaySound("NoSuchClip");
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(history().empty());
    bool logged = false;
    // Any one line that names the clip is enough; the exact wording is left open.
    for (auto& line : eng::Log::take()) logged |= line.text.find("NoSuchClip") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SoundTest, TheHistoryKeepsTheLastTwentyNamesOldestFirst) {
    for (int i = 0; i < 25; ++i) {
        pool().PlayAtkSound();
        // Longer than the delay, so the point is free again before the next play.
        run(1.6f);
    }
    auto h = history();
    ASSERT_EQ(h.size(), SoundPool::kHistory);
    // 25 plays less the 20 kept drops the first five. Play 25 is four full rounds of six plus one,
    // so the newest is Atk1.
    EXPECT_EQ(h.front(), "Atk6") << "the 6th of 25 plays";
    EXPECT_EQ(h.back(), "Atk1");
}

}  // namespace
