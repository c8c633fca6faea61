#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/EngineComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using eng::Animator;
using eng::AnimatorController;
using eng::GameObject;
using eng::Quat;
using eng::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down every animation event its object receives, in order.
class EventLog : public eng::Component {
public:
    explicit EventLog(std::vector<std::string> names) : names_(std::move(names)) {}
    void awake() override {
        for (auto& n : names_) handleEvent(n, [this, n] { seen.push_back(n); });
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(seen.begin(), seen.end(), name)); }
    std::string joined() const {
        std::string s;
        for (auto& n : seen) s += n;
        return s;
    }
    std::vector<std::string> seen;

private:
    std::vector<std::string> names_;
};

// Runs `fn` when its object receives the event `name`.
class Reaction : public eng::Component {
public:
    Reaction(std::string name, std::function<void()> fn) : name_(std::move(name)), fn_(std::move(fn)) {}
    void awake() override { handleEvent(name_, fn_); }

private:
    std::string name_;
    std::function<void()> fn_;
};

eng::EngineConfig testContent() {
    eng::EngineConfig config;
    config.contentDir = SLAP_TEST_DATA_DIR;
    return config;
}

// A fighter built like the game's: the animator on the model, an arm below a body.
struct Fighter {
    eng::Engine engine{testContent()};
    GameObject* model = nullptr;
    GameObject* arm = nullptr;
    Animator* anim = nullptr;
    EventLog* events = nullptr;

    Fighter() {
        model = engine.createObject("Model");
        GameObject* body = engine.createObject("Body", model);
        arm = engine.createObject("Arm", body);
        arm->transform().setLocalPosition({0.3f, 0, 0});
        arm->transform().setLocalEulerAngles({0, 10, 0});
        events = model->addComponent<EventLog>(std::vector<std::string>{"Hit", "Ouch"});
        anim = model->addComponent<Animator>();
        anim->load(nlohmann::json{{"controller", "Anim/duelist"}});
    }

    void runFor(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.tick(dt);
    }
    // Ticks until `done` holds; the number of frames it took, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, float dt = kFrame, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            engine.tick(dt);
            if (done()) return i;
        }
        return -1;
    }
};

void expectSameRotation(Quat a, Quat b) {
    for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        Vec3 ra = a.rotate(v), rb = b.rotate(v);
        EXPECT_NEAR(ra.x, rb.x, 1e-4f);
        EXPECT_NEAR(ra.y, rb.y, 1e-4f);
        EXPECT_NEAR(ra.z, rb.z, 1e-4f);
    }
}

}  // namespace

TEST(Animator, StartsInTheDefaultStateWithDefaultParameters) {
    Fighter f;
    ASSERT_NE(f.anim->controller(), nullptr);
    EXPECT_EQ(f.anim->currentStateName(), "Idel");  // not the first state in the file
    EXPECT_TRUE(f.anim->getBool("idel"));
    EXPECT_FALSE(f.anim->getBool("die"));
    EXPECT_FLOAT_EQ(f.anim->normalizedTime(), 0);

    // Every fighter of a kind plays the one parsed controller.
    auto* other = f.engine.createObject("Other")->addComponent<Animator>();
    other->load(nlohmann::json{{"controller", "Anim/duelist"}});
    EXPECT_EQ(other->controller(), f.anim->controller());
}

TEST(Animator, SceneFilesCanNameIt) {
    eng::registerEngineComponents();
    auto made = eng::ComponentRegistry::instance().create("Animator");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Animator*>(made.get()), nullptr);
}

// One trigger per swing, impact once per swing, whatever the speed or frame rate.
TEST(Animator, EverySwingHitsExactlyOnce) {
    struct Case {
        float speed;
        float dt;
    };
    for (Case c : {Case{1, kFrame}, Case{3, kFrame}, Case{1, 1.0f / 30}, Case{3, 1.0f / 30}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " dt " << c.dt);
        Fighter f;
        f.anim->setSpeed(c.speed);
        for (int swing = 1; swing <= 3; ++swing) {
            f.anim->setTrigger("att");
            ASSERT_TRUE(f.anim->isInState("att"));
            int frames = f.framesUntil([&] { return f.anim->isInState("Idel"); }, c.dt);
            ASSERT_GT(frames, 0);
            // The 0.8 s clip takes 0.8 / speed seconds.
            EXPECT_NEAR(frames * c.dt, 0.8f / c.speed, c.dt + 1e-4f);
            EXPECT_EQ(f.events->count("Hit"), swing);
        }
    }
}

TEST(Animator, LongFrameStillFiresTheImpactOnce) {
    struct Case {
        float step;
        const char* stateAfter;
    };
    // 0.45 s lands past the impact (0.4 s) inside the swing; 2 s runs past the clip's end.
    for (Case c : {Case{0.45f, "att"}, Case{2.0f, "Idel"}}) {
        SCOPED_TRACE(c.step);
        Fighter f;
        f.anim->setTrigger("att");
        f.engine.tick(c.step);
        EXPECT_EQ(f.events->count("Hit"), 1);
        EXPECT_EQ(f.anim->currentStateName(), c.stateAfter);
        f.runFor(1.0f);
        EXPECT_EQ(f.events->count("Hit"), 1);
    }
}

TEST(Animator, LoopingClipFiresOncePerPassInOrder) {
    auto controller = AnimatorController::parse(nlohmann::json::parse(R"({
        "states": [{"name": "Spin", "length": 1, "loop": true,
                    "events": [{"time": 0.75, "name": "A"}, {"time": 0.25, "name": "B"}]}]
    })"));
    struct Case {
        std::vector<float> steps;
        const char* expected;
        float timeAfter;
    };
    const Case cases[] = {
        {{0.2f}, "", 0.2f},
        {{0.3f}, "B", 0.3f},
        {{0.3f, 0.5f}, "BA", 0.8f},
        {{1.8f}, "BABA", 1.8f},  // one long step keeps the order of the passes
        {{0.25f, 1.0f}, "BAB", 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        eng::Engine engine;
        GameObject* obj = engine.createObject("Spinner");
        auto* log = obj->addComponent<EventLog>(std::vector<std::string>{"A", "B"});
        auto* anim = obj->addComponent<Animator>();
        anim->setController(controller);
        for (float s : c.steps) engine.tick(s);
        EXPECT_EQ(log->joined(), c.expected);
        // Normalised time keeps counting loops.
        EXPECT_NEAR(anim->normalizedTime(), c.timeAfter, 1e-5f);
        EXPECT_TRUE(anim->isInState("Spin"));
    }
}

TEST(Animator, EventHandlerMayChangeTheState) {
    // The impact handler cuts the swing short in a frame long enough to end it too.
    Fighter f;
    f.anim->handleEvent("Hit", [&] { f.anim->setTrigger("hurt"); });
    f.anim->setTrigger("att");
    f.engine.tick(2.0f);
    EXPECT_EQ(f.events->count("Hit"), 1);
    EXPECT_TRUE(f.anim->isInState("hurt01"));
    EXPECT_EQ(f.events->count("Ouch"), 0);  // its clip starts at 0 this frame
    f.engine.tick(0.2f);
    EXPECT_EQ(f.events->count("Ouch"), 1);
}

TEST(Animator, EventHandlerMaySwapTheControllerItIsPlaying) {
    // Each controller is held by the animator alone, so the swap frees the one still playing.
    Fighter f;
    auto doc = f.engine.resources().loadJson("Anim/duelist");
    ASSERT_TRUE(doc);
    f.anim->setController(AnimatorController::parse(*doc));
    f.anim->handleEvent("Hit", [&] { f.anim->setController(AnimatorController::parse(*doc)); });
    f.anim->setTrigger("att");
    f.engine.tick(2.0f);
    EXPECT_EQ(f.events->count("Hit"), 1);
    EXPECT_TRUE(f.anim->isInState("Idel"));
    f.anim->setTrigger("att");
    f.engine.tick(2.0f);
    EXPECT_EQ(f.events->count("Hit"), 2);
}

TEST(Animator, SpeedZeroHoldsTheSwing) {
    Fighter f;
    f.anim->setTrigger("att");
    f.engine.tick(0.2f);
    f.anim->setSpeed(0);
    float held = f.anim->normalizedTime();
    EXPECT_NEAR(held, 0.25f, 1e-5f);
    f.runFor(2.0f);
    EXPECT_EQ(f.anim->normalizedTime(), held);
    EXPECT_TRUE(f.anim->isInState("att"));
    EXPECT_EQ(f.events->count("Hit"), 0);

    f.anim->setSpeed(0.5f);
    f.engine.tick(0.8f);  // half speed: 0.8 s moves a 0.8 s clip by half
    EXPECT_NEAR(f.anim->normalizedTime(), 0.75f, 1e-5f);
    EXPECT_EQ(f.events->count("Hit"), 1);
}

// A stopped game clock holds the game's animations; one set to real time plays on.
TEST(Animator, OnRealTimeItPlaysThroughAStoppedClock) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "real time" : "game time");
        Fighter f;
        f.anim->setUnscaledTime(unscaled);
        f.anim->setTrigger("att");
        f.engine.tick(0.2f);
        const float started = f.anim->normalizedTime();
        f.engine.time().setTimeScale(0);
        f.engine.tick(0.2f);
        EXPECT_NEAR(f.anim->normalizedTime(), unscaled ? started + 0.25f : started, 1e-5f);
        f.runFor(1.0f);
        EXPECT_EQ(f.events->count("Hit"), unscaled ? 1 : 0);
    }
}

TEST(Animator, TriggerFromAnyStateRestartsTheCurrentState) {
    Fighter f;
    f.anim->setTrigger("hurt");
    ASSERT_TRUE(f.anim->isInState("hurt01"));
    f.engine.tick(0.3f);  // halfway, past its event
    EXPECT_EQ(f.events->count("Ouch"), 1);

    f.anim->setTrigger("hurt");
    EXPECT_TRUE(f.anim->isInState("hurt01"));
    EXPECT_EQ(f.anim->normalizedTime(), 0);
    ASSERT_GT(f.framesUntil([&] { return f.anim->isInState("Idel"); }), 0);
    EXPECT_EQ(f.events->count("Ouch"), 2);

    // Any state also cuts into a swing before its impact.
    f.anim->setTrigger("att");
    f.engine.tick(0.1f);
    f.anim->setTrigger("hurt");
    EXPECT_TRUE(f.anim->isInState("hurt01"));
    f.runFor(1.0f);
    EXPECT_EQ(f.events->count("Hit"), 0);
}

TEST(Animator, TriggerThatFiresNothingIsGoneAfterTheFrame) {
    Fighter f;
    f.anim->setTrigger("att");
    EXPECT_FALSE(f.anim->getBool("att"));  // consumed by the transition it fired
    f.engine.tick(0.1f);

    // Mid-swing neither trigger leads anywhere; they must not wait for the swing to end.
    f.anim->setTrigger("att");
    f.anim->setTrigger("ready");
    EXPECT_TRUE(f.anim->getBool("att"));
    f.engine.tick(kFrame);
    EXPECT_FALSE(f.anim->getBool("att"));
    EXPECT_FALSE(f.anim->getBool("ready"));
    ASSERT_GT(f.framesUntil([&] { return f.anim->isInState("Idel"); }), 0);
    f.runFor(0.5f);
    EXPECT_TRUE(f.anim->isInState("Idel"));
    EXPECT_EQ(f.events->count("Hit"), 1);
}

TEST(Animator, BoolChangeSwitchesAtOnce) {
    Fighter f;
    f.anim->setBool("idel", false);
    f.anim->setTrigger("ready");
    EXPECT_TRUE(f.anim->isInState("hurtReady"));
    f.runFor(1.0f);
    EXPECT_TRUE(f.anim->isInState("hurtReady"));
    EXPECT_GT(f.anim->normalizedTime(), 1.0f);  // a clip that does not loop keeps counting
    f.anim->setBool("idel", true);
    EXPECT_TRUE(f.anim->isInState("Idel"));

    // A bool on a transition from any state enters once and then lets the clip play.
    f.anim->setBool("die", true);
    EXPECT_TRUE(f.anim->isInState("Died"));
    f.runFor(1.5f);
    EXPECT_TRUE(f.anim->isInState("Died"));
    EXPECT_NEAR(f.anim->normalizedTime(), 1.5f, 1e-3f);
}

TEST(Animator, OneWriteTakesOneTransition) {
    // "ready" then "idel" false: the brace must hold even though idel was still true
    // when the trigger moved it into hurtReady.
    Fighter f;
    f.anim->setTrigger("ready");
    f.anim->setBool("idel", false);
    EXPECT_TRUE(f.anim->isInState("hurtReady"));
    f.runFor(0.5f);
    EXPECT_TRUE(f.anim->isInState("hurtReady"));

    // With idel still true the brace's way out holds at once, and the next update takes it.
    Fighter g;
    g.anim->setTrigger("ready");
    EXPECT_TRUE(g.anim->isInState("hurtReady"));
    g.engine.tick(kFrame);
    EXPECT_TRUE(g.anim->isInState("Idel"));
    g.engine.tick(kFrame);
    g.anim->play("hurtReady");  // entered without a write: the update still looks
    g.engine.tick(kFrame);
    EXPECT_TRUE(g.anim->isInState("Idel"));
}

TEST(Animator, PlayStartsAStateFromItsStart) {
    Fighter f;
    f.anim->play("Died");
    EXPECT_TRUE(f.anim->isInState("Died"));
    f.engine.tick(0.5f);
    f.anim->play("Died");
    EXPECT_EQ(f.anim->normalizedTime(), 0);
    f.anim->play("NoSuchState");
    EXPECT_TRUE(f.anim->isInState("Died"));
}

TEST(Animator, KeyframesPoseTheBones) {
    struct Case {
        float at;  // seconds into the 0.8 s swing
        float armX;
        float armZ;
    };
    for (Case c : {Case{0.2f, -45, 0.25f}, Case{0.4f, -90, 0.5f}, Case{0.6f, -45, 0.75f}}) {
        SCOPED_TRACE(c.at);
        Fighter f;
        f.anim->setTrigger("att");
        f.engine.tick(c.at);
        expectSameRotation(f.arm->transform().localRotation(), Quat::euler({c.armX, 0, 0}));
        Vec3 p = f.arm->transform().localPosition();
        EXPECT_NEAR(p.z, c.armZ, 1e-4f);
        EXPECT_NEAR(p.x, 0, 1e-4f);
    }

    // Back in Idel, which does not key the arm, it returns to its rest pose; Idel's own
    // key on the body loops.
    Fighter f;
    f.anim->setTrigger("att");
    f.runFor(0.5f);
    ASSERT_GT(f.framesUntil([&] { return f.anim->isInState("Idel"); }), 0);
    f.engine.tick(0.25f);
    Vec3 rest = f.arm->transform().localPosition();
    EXPECT_NEAR(rest.x, 0.3f, 1e-5f);
    EXPECT_NEAR(rest.z, 0, 1e-5f);
    expectSameRotation(f.arm->transform().localRotation(), Quat::euler({0, 10, 0}));
    float bodyY = f.model->find("Body")->transform().localPosition().y;
    f.engine.tick(1.0f);
    EXPECT_NEAR(f.model->find("Body")->transform().localPosition().y, bodyY, 1e-4f);
    EXPECT_GT(bodyY, 1.0f);
}

// However the pose's turn is worked out, it is Quat::euler's to the bit: zero and
// negative zero angles, tiny ones, turns past 360 degrees.
TEST(Animator, PosedTurnIsEulerToTheBit) {
    const Vec3 cases[] = {{0, 0, 0},      {-0.0f, 0, 0},    {90, 0, 0},        {90, 180, 0},  {90, 37.5f, -0.0f},
                          {30, 45, 60},   {-12, 0, 0},      {0, -12, 5},       {-7, 12, -0.0f}, {180, 180, 180},
                          {360, 720, -540}, {1e-30f, 1e-30f, 1e-30f}, {1e-20f, 33, 1e-20f}, {0.001f, 359.999f, 89.9f},
                          {30, 0, 60},    {0, 45, 60},      {30, 45, 0},       {-30, -0.0f, 60}};
    eng::Engine engine{testContent()};
    for (Vec3 deg : cases) {
        SCOPED_TRACE(::testing::Message() << deg.x << " " << deg.y << " " << deg.z);
        GameObject* model = engine.createObject("Model");
        GameObject* bone = engine.createObject("Bone", model);
        auto* anim = model->addComponent<Animator>();
        nlohmann::json key = nlohmann::json::array({0, deg.x, deg.y, deg.z});
        anim->setController(AnimatorController::parse(nlohmann::json{
            {"states", {{{"name", "hold"}, {"length", 1}, {"bones", {{{"path", "Bone"}, {"rotation", {key}}}}}}}}}));
        engine.tick(kFrame);
        Quat got = bone->transform().localRotation(), want = Quat::euler(deg);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
            << got.x << " " << got.y << " " << got.z << " " << got.w << " / " << want.x << " " << want.y << " "
            << want.z << " " << want.w;
        engine.destroy(model);
    }
}

// Keys alike hold their value at any time, to the bit, except a negative zero: between two
// keys, interpolating it gives a positive one, and so the pose does.
TEST(Animator, KeysAlikeHoldTheirValue) {
    eng::Engine engine{testContent()};
    GameObject* model = engine.createObject("Model");
    GameObject* bone = engine.createObject("Bone", model);
    GameObject* other = engine.createObject("Other", model);
    auto* anim = model->addComponent<Animator>();
    anim->setController(AnimatorController::parse(nlohmann::json{
        {"states",
         {{{"name", "hold"},
           {"length", 1},
           {"loop", true},
           {"bones",
            {{{"path", "Bone"},
              {"rotation", {{0, 10, 20, 30}, {1, 10, 20, 30}}},
              {"position", {{0, -0.0, 5, 0.25}, {1, -0.0, 5, 0.25}}}},
             {{"path", "Other"}, {"rotation", {{0, -12, 0, 7}, {0.5, -12, 0, 7}, {1, -12, 0, 7}}}}}}}}}}));
    engine.tick(0);  // the first pose is worked out on the first key
    EXPECT_TRUE(std::signbit(bone->transform().localPosition().x));
    for (int frame = 0; frame < 90; ++frame) {
        engine.tick(kFrame);
        Vec3 p = bone->transform().localPosition();
        ASSERT_EQ(p.x, 0);
        ASSERT_FALSE(std::signbit(p.x)) << "frame " << frame;
        ASSERT_EQ(p.y, 5);
        ASSERT_EQ(p.z, 0.25f);
        Quat got = bone->transform().localRotation(), want = Quat::euler({10, 20, 30});
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
        got = other->transform().localRotation(), want = Quat::euler({-12, 0, 7});
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
    }
}

// With posing off (a front end that draws nothing) states and events run as
// ever but a bone stays where it was, unless play reads where it is: a UI
// bone, or one carrying a collider below it.
TEST(Animator, PosingOffLeavesBonesOnlyPlayDoesNotRead) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> make;
        bool posed;
    };
    const Case cases[] = {
        {"a plain bone", [](GameObject&) {}, false},
        {"a UI bone", [](GameObject& b) { b.addComponent<eng::RectTransform>(); }, true},
        {"a collider below the bone",
         [](GameObject& b) { b.engine().createObject("Hit", &b)->addComponent<eng::SphereCollider>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Engine engine{testContent()};
        engine.animators().setPosing(false);
        GameObject* model = engine.createObject("Model");
        GameObject* bone = engine.createObject("Bone", model);
        c.make(*bone);
        auto* anim = model->addComponent<Animator>();
        anim->setController(AnimatorController::parse(
            nlohmann::json{{"states",
                            {{{"name", "move"},
                              {"length", 1},
                              {"bones", {{{"path", "Bone"}, {"position", {{0, 0, 0, 0}, {1, 4, 0, 0}}}}}}}}}}));
        engine.tick(0.5f);
        EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
        EXPECT_FLOAT_EQ(bone->transform().localPosition().x, c.posed ? 2.0f : 0.0f);
    }
}

TEST(Animator, CopyAnimatesItsOwnBones) {
    Fighter f;
    f.anim->setTrigger("att");
    f.engine.tick(0.2f);  // the original is mid-swing when copied
    GameObject* copy = f.engine.instantiate(*f.model);
    auto* copyAnim = copy->getComponent<Animator>();
    ASSERT_NE(copyAnim, nullptr);
    GameObject* copyArm = copy->find("Body/Arm");

    // The copy wakes at its default state, its arm back at rest.
    EXPECT_TRUE(copyAnim->isInState("Idel"));
    f.anim->setSpeed(0);
    f.engine.tick(kFrame);
    EXPECT_NEAR(copyArm->transform().localPosition().x, 0.3f, 1e-5f);

    Quat originalArm = f.arm->transform().localRotation();
    copyAnim->setTrigger("att");
    f.engine.tick(0.4f);
    expectSameRotation(copyArm->transform().localRotation(), Quat::euler({-90, 0, 0}));
    expectSameRotation(f.arm->transform().localRotation(), originalArm);

    f.engine.destroy(copy);
    f.engine.tick(kFrame);
    f.engine.tick(kFrame);
    EXPECT_TRUE(f.anim->isInState("att"));
}

// Fighters of one kind share their controller's keys but each holds its own pose:
// two swing in step, a third starts later, and the first then freezes.
TEST(Animator, FightersOfOneKindEachHoldTheirOwnPose) {
    Fighter f;
    struct Model {
        Animator* anim;
        GameObject* arm;
    };
    auto add = [&](const char* name) {
        GameObject* model = f.engine.createObject(name);
        GameObject* arm = f.engine.createObject("Arm", f.engine.createObject("Body", model));
        auto* anim = model->addComponent<Animator>();
        anim->load(nlohmann::json{{"controller", "Anim/duelist"}});
        return Model{anim, arm};
    };
    Model inStep = add("InStep"), late = add("Late");
    f.anim->setTrigger("att");
    inStep.anim->setTrigger("att");
    f.engine.tick(0.2f);
    late.anim->setTrigger("att");
    f.engine.tick(0.2f);

    EXPECT_EQ(inStep.arm->transform().localRotation(), f.arm->transform().localRotation());
    expectSameRotation(f.arm->transform().localRotation(), Quat::euler({-90, 0, 0}));
    expectSameRotation(late.arm->transform().localRotation(), Quat::euler({-45, 0, 0}));
    EXPECT_NEAR(f.arm->transform().localPosition().z, 0.5f, 1e-4f);
    EXPECT_NEAR(late.arm->transform().localPosition().z, 0.25f, 1e-4f);

    // Alone in its scene, a fighter at the same point of the swing gets the same bits.
    Fighter alone;
    alone.anim->setTrigger("att");
    alone.engine.tick(0.2f);
    EXPECT_EQ(alone.arm->transform().localRotation(), late.arm->transform().localRotation());
    EXPECT_EQ(alone.arm->transform().localPosition(), late.arm->transform().localPosition());

    f.anim->setSpeed(0);
    f.engine.tick(0.2f);
    expectSameRotation(f.arm->transform().localRotation(), Quat::euler({-90, 0, 0}));
    expectSameRotation(inStep.arm->transform().localRotation(), Quat::euler({-45, 0, 0}));
    expectSameRotation(late.arm->transform().localRotation(), Quat::euler({-90, 0, 0}));
}

// Animators update in the order they woke, also when an event handler switches some on
// or off mid-frame: one earlier in the order waits for the next frame, a later one moves.
TEST(Animator, HandlerSwitchingAnimatorsKeepsTheOrderOfUpdates) {
    Fighter f;  // wakes first
    auto add = [&](const char* name) {
        auto* anim = f.engine.createObject(name)->addComponent<Animator>();
        anim->load(nlohmann::json{{"controller", "Anim/duelist"}});
        return anim;
    };
    Animator* swinger = add("Swinger");
    Animator* lateOn = add("LateOn");
    Animator* lateOff = add("LateOff");
    f.anim->setEnabled(false);
    lateOn->setEnabled(false);
    float lateOffAtHit = -1;
    swinger->gameObject()->addComponent<Reaction>("Hit", [&] {
        f.anim->setEnabled(true);
        lateOn->setEnabled(true);
        lateOff->setEnabled(false);
        lateOffAtHit = lateOff->normalizedTime();
    });
    swinger->setTrigger("att");
    int frames = f.framesUntil([&] { return lateOffAtHit >= 0; });
    ASSERT_GT(frames, 0);

    EXPECT_NEAR(swinger->normalizedTime(), static_cast<float>(frames) * kFrame / 0.8f, 1e-4f);  // once a frame
    EXPECT_EQ(f.anim->normalizedTime(), 0);
    EXPECT_NEAR(lateOn->normalizedTime(), kFrame, 1e-6f);
    EXPECT_EQ(lateOff->normalizedTime(), lateOffAtHit);
    f.engine.tick(kFrame);
    EXPECT_NEAR(f.anim->normalizedTime(), kFrame, 1e-6f);
    EXPECT_EQ(lateOff->normalizedTime(), lateOffAtHit);

    // A trigger set on a switched-off animator is gone after the frame all the same.
    lateOff->setTrigger("att");
    f.engine.tick(kFrame);
    EXPECT_FALSE(lateOff->getBool("att"));
}

TEST(Animator, ReactivationRestartsFromTheDefault) {
    Fighter f;
    f.anim->setBool("idel", false);
    f.anim->setTrigger("att");
    f.engine.tick(0.2f);
    f.model->setActive(false);
    f.runFor(1.0f);  // an inactive animator does not move
    EXPECT_TRUE(f.anim->isInState("att"));
    f.model->setActive(true);
    EXPECT_TRUE(f.anim->isInState("Idel"));
    EXPECT_EQ(f.anim->normalizedTime(), 0);
    EXPECT_TRUE(f.anim->getBool("idel"));
}

TEST(AnimatorController, RejectsBrokenControllers) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A"}]})", "\"length\""},
        {R"({"states": [{"name": "A", "length": 0}]})", "above 0"},
        {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "'B' is not a state"},
        {R"({"states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "'B' is not a state"},
        {R"({"states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "x"}]}]})", "'x' is not a parameter"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
             "transitions": [{"from": "*", "to": "A", "conditions": [{"param": "t", "value": false}]}]})",
         "only be tested for being set"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
         "a condition or an exit time"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "name": "Hit"}]}]})", "[0, 1]"},
        {R"({"states": [{"name": "A", "length": 1,
             "bones": [{"path": "B", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]}]})", "ascend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AnimatorController::parse(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorController, MissingFileLeavesTheAnimatorIdleAndSaysWhy) {
    eng::Engine engine{testContent()};
    GameObject* obj = engine.createObject("Model");
    auto* anim = obj->addComponent<Animator>();
    eng::Log::clear();
    anim->load(nlohmann::json{{"controller", "Anim/none"}});
    EXPECT_EQ(anim->controller(), nullptr);
    EXPECT_EQ(anim->currentStateName(), "");
    anim->setTrigger("att");
    engine.tick(kFrame);
    bool said = false;
    for (auto& line : eng::Log::take())
        if (line.level == eng::LogLevel::Error && line.text.find("Anim/none.json") != std::string::npos) said = true;
    EXPECT_TRUE(said);
}
