/*
 * Drives an Engine with fixed time steps and checks particle effects, sounds, haptic pulses and
 * mesh looks. The particle and audio fixtures build one object with the component under test, and
 * their tests alternate calls on it with ticks(), so expected states follow from counting steps
 * against a duration. Particle effects run on game time and freeze at time scale 0, while sounds
 * run out on the real clock. Audio results are read in two places: the source's own playing state,
 * and the started and stopped voices recorded by the null device.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/audio/Haptics.h"
#include "engine/world/MeshRenderer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/world/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using namespace eng;

namespace {

struct ParticleTest : ::testing::Test {
    Engine engine;
    ParticleSystem* burst = nullptr;
    void SetUp() override { burst = makeBurst("GoldCoin"); }
    // Set up while hidden, as scene loading does, so that play-on-awake sees the settings.
    ParticleSystem* makeBurst(const char* name) {
        GameObject* o = engine.createObject(name);
        o->setActive(false);
        auto* ps = o->addComponent<ParticleSystem>();
        // Off, so that showing the object below leaves the effect stopped and the test decides
        // when it starts.
        ps->setPlayOnAwake(false);
        ps->setLoop(false);
        ps->setDuration(1);
        o->setActive(true);
        return ps;
    }
    // The default step is exact in binary, so four steps add up to exactly the one-second duration
    // with no rounding to blur the last tick.
    void ticks(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
};

TEST_F(ParticleTest, StopsOnceItsDurationHasRunOnGameTime) {
    EXPECT_TRUE(burst->isStopped());
    burst->play();
    EXPECT_TRUE(burst->isPlaying());
    // Three steps reach 0.75 s of the 1 s duration. The 20 steps at scale 0 must add nothing, so a
    // single step after the pause ends the effect.
    ticks(3);
    EXPECT_TRUE(burst->isPlaying());
    // A paused game holds the effect where it is.
    engine.time().setTimeScale(0);
    ticks(20);
    EXPECT_TRUE(burst->isPlaying());
    engine.time().setTimeScale(1);
    ticks(1);
    EXPECT_TRUE(burst->isStopped());
    EXPECT_FALSE(burst->isPlaying());

    // An effect that has run out can be played again, and stop() ends it early, here at 0.5 s.
    burst->play();
    ticks(2);
    burst->stop();
    EXPECT_TRUE(burst->isStopped());
}

TEST_F(ParticleTest, PlayedInsideAFrameCountsFromTheNextFrame) {
    // Components update in the order they were added: the trigger plays an
    // effect whose own update comes later in the same frame.
    struct Trigger : Component {
        ParticleSystem* ps = nullptr;
        void update() override {
            if (ps) ps->play();
            // Cleared after one use, so later frames do not call play() again and disturb the
            // count below.
            ps = nullptr;
        }
    };
    // The trigger must be created before the late effect; the other way round, the effect's update
    // would already be over when play() is called, and the case would not be tested.
    auto* trigger = engine.createObject("trigger")->addComponent<Trigger>();
    ParticleSystem* late = makeBurst("Revive");
    trigger->ps = late;
    ticks(1);
    EXPECT_TRUE(late->isPlaying());
    // The frame that started the effect adds none of its 0.25 s. The effect therefore ends on the
    // fifth tick, not the fourth: 0, 0.25, 0.5, 0.75, 1.
    EXPECT_FLOAT_EQ(late->time(), 0);
    ticks(3);
    EXPECT_TRUE(late->isPlaying());
    ticks(1);
    EXPECT_TRUE(late->isStopped());
}

TEST_F(ParticleTest, LoopingKeepsGoingAndPlayOnAwakeStartsOnEachShow) {
    burst->setLoop(true);
    burst->play();
    // Ten steps are 2.5 s, well past the duration, yet the reported time has to stay below 1 s
    // because it wraps on each loop.
    ticks(10);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_LT(burst->time(), burst->duration());

    burst->setLoop(false);
    burst->setPlayOnAwake(true);
    burst->gameObject()->setActive(false);
    EXPECT_TRUE(burst->isStopped());
    // play() on a hidden object has no effect; the start seen below comes from showing the object
    // with play-on-awake set.
    burst->play();
    EXPECT_TRUE(burst->isStopped());
    burst->gameObject()->setActive(true);
    EXPECT_TRUE(burst->isPlaying());
    ticks(4);
    EXPECT_TRUE(burst->isStopped());
}

TEST_F(ParticleTest, CopyOfAPlayingEffectStartsStoppedAndRunsItsFullDuration) {
    burst->play();
    // The original stands at 0.75 s when it is copied. The copy takes the duration but not the
    // elapsed time or the playing state, so three more steps finish the original and leave the
    // copy at 0.75 s, one step short of its end.
    ticks(3);
    GameObject* copyObj = engine.instantiate(*burst->gameObject());
    auto* copy = copyObj->getComponent<ParticleSystem>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isStopped());
    EXPECT_FLOAT_EQ(copy->duration(), 1);

    copy->play();
    ticks(3);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_TRUE(burst->isStopped());
    ticks(1);
    EXPECT_TRUE(copy->isStopped());
}

struct AudioTest : ::testing::Test {
    NullAudioDevice device;  // outlives the engine that plays on it
    Engine engine;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> atk1 = std::make_shared<AudioClip>(AudioClip{"Atk1", "Sound/Atk1.wav", 0.5f});
    std::shared_ptr<const AudioClip> money = std::make_shared<AudioClip>(AudioClip{"Money1", "Sound/Money1.wav", 1.0f});

    void SetUp() override {
        engine.setAudioDevice(&device);
        source = engine.createObject("Sound")->addComponent<AudioSource>();
    }
    void ticks(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    // Clip names in the order the device was asked to play them, including voices that have since
    // ended.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : device.played()) out.push_back(p.clip);
        return out;
    }
};

TEST_F(AudioTest, PlayReportsTheClipAndPlaysForItsLengthInRealTime) {
    source->setClip(atk1);
    source->setVolume(0.7f);
    source->play();
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].clip, "Atk1");
    EXPECT_FLOAT_EQ(device.played()[0].volume, 0.7f);
    EXPECT_TRUE(source->isPlaying());

    // Game time stopped (a popup): the sound still ends on the real clock.
    engine.time().setTimeScale(0);
    // Four steps make 0.4 s of the 0.5 s clip, and the fifth ends it.
    ticks(4);
    EXPECT_TRUE(source->isPlaying());
    ticks(1);
    EXPECT_FALSE(source->isPlaying());
    // A voice that runs out by itself is not reported as stopped; only a voice cut short is.
    EXPECT_TRUE(device.stopped().empty());
}

TEST_F(AudioTest, StopReplayOneShotsAndLoops) {
    source->setClip(atk1);
    source->play();
    ticks(2);
    source->play();  // restarts: the first voice is stopped
    EXPECT_EQ(device.stopped().size(), 1u);
    // 0.6 s after the first play() but 0.4 s after the second, so the sound still plays only if
    // the restart counts the length afresh.
    ticks(4);
    EXPECT_TRUE(source->isPlaying());
    ticks(1);
    EXPECT_FALSE(source->isPlaying());

    // A one-shot leaves the assigned clip alone and lasts for its own length: at 0.6 s it is still
    // playing, though the assigned clip would have ended at 0.5 s.
    source->playOneShot(money, 0.5f);
    EXPECT_EQ(source->clip(), atk1);
    EXPECT_FLOAT_EQ(device.played().back().volume, 0.5f);
    ticks(6);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.stopped().size(), 2u);

    source->setLoop(true);
    source->play();
    EXPECT_TRUE(device.played().back().loop);
    // Five seconds, ten times the clip's length, with no further start reported to the device.
    ticks(50);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->setActive(false);  // hiding the source silences it
    EXPECT_FALSE(source->isPlaying());
    // The three stops are the restart, the explicit stop() and the hiding; the second voice ended
    // by itself and is not counted.
    EXPECT_EQ(device.stopped().size(), 3u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Atk1", "Atk1", "Money1", "Atk1"}));
}

TEST_F(AudioTest, NothingReachesTheDeviceWhenMutedInactiveOrWithoutClip) {
    source->play();  // no clip
    EXPECT_FALSE(source->isPlaying());

    source->setClip(atk1);
    // A muted source counts as playing although the device hears of neither its start nor its
    // stop. A disabled one, below, does not start at all, not even for a one-shot.
    source->setMute(true);
    source->play();
    EXPECT_TRUE(source->isPlaying());
    source->stop();

    source->setMute(false);
    source->setEnabled(false);
    source->play();
    source->playOneShot(money);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.played().empty());
    EXPECT_TRUE(device.stopped().empty());
}

TEST_F(AudioTest, CopyKeepsSettingsButNotTheSound) {
    source->setClip(atk1);
    source->setLoop(true);
    source->play();
    auto* copy = engine.instantiate(*source->gameObject())->getComponent<AudioSource>();
    ASSERT_TRUE(copy);
    // Compares pointers: both sources share one clip object.
    EXPECT_EQ(copy->clip(), atk1);
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying());
    // Stopping the copy must not cut the voice that the original is still playing.
    copy->stop();
    EXPECT_TRUE(device.stopped().empty());
}

TEST(AudioDefaultDevice, RecordsWhenNoDeviceIsInstalledAndGoesWithItsEngine) {
    // The second run finds exactly one sound only if the record belongs to the engine; a record
    // shared between engines would hold two by then.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        auto* source = engine.createObject("Sound")->addComponent<AudioSource>();
        source->playOneShot(std::make_shared<AudioClip>(AudioClip{"Ctr", "Sound/Ctr.wav", 0.2f}));
        ASSERT_EQ(engine.nullAudioDevice().played().size(), 1u) << "run " << run;
        EXPECT_EQ(engine.nullAudioDevice().played()[0].clip, "Ctr");
    }
}

TEST(HapticsTest, PulsesAreCountedPerEngineAndForwardedToADevice) {
    {
        Engine engine;
        Haptics& haptics = engine.haptics();
        haptics.pulse();
        haptics.pulse();
        EXPECT_EQ(haptics.count(), 2);

        int felt = 0;
        haptics.setDevice([&felt] { ++felt; });
        haptics.pulse();
        // An empty function removes the device. Pulses are counted with or without one, so the
        // count reaches 4 while the device felt only the third.
        haptics.setDevice({});
        haptics.pulse();
        EXPECT_EQ(felt, 1);
        EXPECT_EQ(haptics.count(), 4);
    }
    Engine next;
    EXPECT_EQ(next.haptics().count(), 0) << "a new engine starts from no pulses";
}

TEST(MeshRendererTest, LoadsFromSceneAndSwapsLooks) {
    Engine engine;
    // Must come before create(), which finds the component type by its registered name.
    registerEngineComponents();
    auto* mesh = dynamic_cast<MeshRenderer*>(
        engine.createObject("Boss")->addComponent(ComponentRegistry::instance().create("MeshRenderer")));
    ASSERT_TRUE(mesh);
    mesh->load(nlohmann::json::parse(R"({"primitive": "quad", "color": "#336699", "sprite": "Texture/1",
        "offset": [0, 1, 0], "size": [2, 3, 1]})"));
    EXPECT_EQ(mesh->primitive(), MeshRenderer::Primitive::Quad);
    EXPECT_EQ(mesh->displayColor(), Color::rgb8(0x33, 0x66, 0x99));
    EXPECT_EQ(mesh->displayTexture(), "Texture/1");
    EXPECT_EQ(mesh->offset(), Vec3(0, 1, 0));
    EXPECT_EQ(mesh->size(), Vec3(2, 3, 1));

    // Normal look and one hurt look; a material decides colour and picture.
    auto normal = std::make_shared<const Material>(Material{"0", Color::rgb8(200, 180, 160), ""});
    auto hurt = std::make_shared<const Material>(
        Material::fromJson(nlohmann::json::parse(R"({"name": "3", "color": "#ff0000", "texture": "Boss/0/3"})")));
    // Once materials are set, the first one overrides the colour and sprite loaded from the scene.
    mesh->setMaterials({hurt});
    EXPECT_EQ(mesh->material()->name, "3");
    EXPECT_EQ(mesh->displayColor(), Color::rgb8(255, 0, 0));
    EXPECT_EQ(mesh->displayTexture(), "Boss/0/3");
    mesh->setMaterials({normal});
    EXPECT_EQ(mesh->displayColor(), Color::rgb8(200, 180, 160));
    EXPECT_EQ(mesh->displayTexture(), "");

    // Loading again replaces the materials set above. The first entry gives the displayed colour,
    // and an entry without a colour falls back to white.
    mesh->load(nlohmann::json::parse(R"({"materials": [{"name": "a", "color": "#00ff00"}, {"name": "b"}]})"));
    ASSERT_EQ(mesh->materials().size(), 2u);
    EXPECT_EQ(mesh->displayColor(), Color::rgb8(0, 255, 0));
    EXPECT_EQ(mesh->materials()[1]->color, Color::white());
}

}  // namespace
