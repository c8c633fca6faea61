// What a player sees of the real duel: one run of the game's own content,
// drawn offscreen at the moments that matter, checked against where the main
// camera puts the named objects.
#include "tests/window/DrawFixture.h"

#include "game/boot/GameBoot.h"
#include "game/economy/CtrCoin.h"
#include "tests/game/DuelRecord.h"
#include "engine/anim/Animator.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

namespace {

using eng::Color;
using eng::GameObject;
using eng::Rect;
using eng::Vec2;
using eng::Vec3;

constexpr int kFrameLimit = 60 * 30;

// Counts the slaps that land: the player's animator sends "Hit" at the impact.
class HitProbe : public eng::ComponentOf<HitProbe> {
public:
    int hits = 0;
    void awake() override {
        handleEvent("Hit", [this] { ++hits; });
    }
};

GameObject* named(GameObject* at, std::string_view name) {
    if (!at || at->name() == name) return at;
    for (const auto& c : at->children())
        if (GameObject* found = named(c.get(), name)) return found;
    return nullptr;
}

// The active model below a fighter's root (the one with an animator).
GameObject* activeModel(GameObject* root) {
    for (const auto& c : root->children())
        if (c->activeSelf() && c->getComponent<eng::Animator>()) return c.get();
    return nullptr;
}

// A shape as the camera should show it: where, and in what colour before shading.
struct Mark {
    std::string what;
    Vec3 screen{-1, -1, -1};  // canvas units and depth
    Color color;
    std::vector<Color> also;  // what covers it in places: a head's hair, face and hat
    Rect around;        // the part of the screen looked at
    bool clear = true;  // nothing nearer the camera could cover it
};

Mark meshMark(const eng::Camera& cam, GameObject* obj) {
    auto* mesh = obj ? obj->getComponent<eng::MeshRenderer>() : nullptr;
    Mark m;
    m.what = obj ? obj->name() : "(missing)";
    if (!mesh) return m;
    m.screen = cam.worldToScreenPoint(mesh->transform().worldMatrix().transformPoint(mesh->offset()));
    m.color = mesh->displayColor();
    return m;
}

// A head is seen as its skin or as whatever sits on it.
Mark headMark(const eng::Camera& cam, GameObject* head) {
    Mark m = meshMark(cam, head);
    if (!head) return m;
    std::vector<eng::MeshRenderer*> parts;
    head->getComponentsInChildren<eng::MeshRenderer>(parts);
    for (eng::MeshRenderer* p : parts) m.also.push_back(p->displayColor());
    return m;
}

// `c` is `base` lit by some amount of light (flat shading only darkens).
bool shadeOf(Rgb c, Color base) {
    Rgb b = Rgb::of(base);
    double bb = b.r * b.r + b.g * b.g + b.b * b.b;
    if (bb == 0) return c.brightness() < 30;
    double k = (c.r * b.r + c.g * b.g + c.b * b.b) / bb;
    if (k < 0.35 || k > 1.1) return false;
    auto off = [k](int seen, int want) { return std::abs(seen - k * want) <= 14; };
    return off(c.r, b.r) && off(c.g, b.g) && off(c.b, b.b);
}

bool white(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }

// Where a shape's box lands on the screen, and how near its nearest corner is.
Rect screenBox(const eng::Camera& cam, const eng::MeshRenderer& mesh, float& nearest) {
    eng::Mat4 world = mesh.transform().worldMatrix();
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    nearest = 1e9f;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1 ? 0.5f : -0.5f), (i & 2 ? 0.5f : -0.5f), (i & 4 ? 0.5f : -0.5f)};
        Vec3 s = mesh.size();
        Vec3 p = cam.worldToScreenPoint(world.transformPoint(mesh.offset() + Vec3{corner.x * s.x, corner.y * s.y,
                                                                                  corner.z * s.z}));
        if (p.z <= 0) return {-1e6f, -1e6f, 2e6f, 2e6f};
        nearest = std::min(nearest, p.z);
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    return Rect::fromCorners({lo[0], lo[1]}, {hi[0], hi[1]});
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A fighter's bar group as drawn.
struct Bar {
    std::string name;
    Rect nameRect, fillRect;
    Color fill;
    Vec3 head;  // the fighter's head on screen
};

// Where the window draws the fighters' canvases' centres (player first, as in the scene), by the
// renderer's own placement: inside the screen, and apart when one stands behind the other.
std::vector<Vec2> canvasCentres(const eng::Camera& cam, const std::vector<GameObject*>& canvases) {
    std::vector<Vec2> centres;
    for (GameObject* c : canvases) {
        Vec3 p = cam.worldToScreenPoint(c->transform().position());
        centres.push_back({p.x, p.y});
    }
    window::UiRenderer::placeWorldCanvases(centres);
    return centres;
}

// A widget of a fighter's canvas as drawn: shifted with the canvas's centre.
Rect drawnRect(Vec2 centre, GameObject* widget) {
    Rect r = eng::RectTransform::rectOf(*widget);
    return {r.x + centre.x - 375, r.y + centre.y - 667, r.width, r.height};
}

Bar barOf(const eng::Camera& cam, Vec2 centre, GameObject* root, GameObject* model) {
    GameObject* canvas = root->find("Canvas");
    GameObject* name = canvas->find("hp/name");
    GameObject* fill = canvas->find("hp/hpFill");
    return {name->getComponent<eng::Text>()->text(), drawnRect(centre, name), drawnRect(centre, fill),
            fill->getComponent<eng::Image>()->color(), meshMark(cam, named(model, "Bip001 Head")).screen};
}

// A floating number in flight over a fighter's bar.
struct Number {
    Rect rect;
    Color color;
};

// One drawn moment of the run and what the scene held then.
struct Moment {
    int frame = 0;
    window::Capture shot;
    std::vector<Mark> figures;    // desk, then each fighter's head and body: player, opponent
    std::vector<Bar> bars;        // player, enemy
    Mark hand;                    // the player's slapping hand
    std::vector<Vec3> hands;      // both of the player's hands on screen
    float deskX = 0, enemyX = 0;  // projected centres
    std::vector<Number> numbers;  // over the opponent's bar
    Color opponentTop, opponentSkin;
    std::vector<Mark> coins;      // active pickups in view
    std::vector<Vec3> labels;     // pickup labels showing
};

// The game from its main scene with the tutorial over, stepped at 60 frames a second
// and drawn at the moments a script picks.
class DuelRun {
public:
    window::Display display;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<window::FrameRenderer> renderer;
    std::string error;
    int frame = 0;
    std::map<std::string, Moment> moments;

    explicit DuelRun(const duel::PlayerRecord* record, bool tutorialOver = true) {
        if (!display.open(window::Display::Mode::Offscreen, 750, 1334)) {
            error = display.error();
            return;
        }
        renderer = std::make_unique<window::FrameRenderer>(display.renderer());
        eng::EngineConfig config;
        config.contentDir = SLAP_CONTENT_DIR;
        config.seed = 3;
        engine = GameBoot::makeEngine(config);
        GameBoot::openStore(*engine, tutorialOver);
        if (record) engine->prefs().setString("Player", record->text());
        if (!GameBoot::loadMainScene(*engine)) {
            error = "the main scene did not load";
            return;
        }
        player = activeModel(at("Root/Player"));
        if (!player) error = "no active player model";
    }
    ~DuelRun() {
        renderer.reset();
        engine.reset();
        display.close();
    }

    const Moment& operator[](const std::string& name) const {
        static const Moment none;
        auto it = moments.find(name);
        return it == moments.end() ? none : it->second;
    }
    GameObject* at(std::string_view path) const { return engine->find(path); }
    const eng::Camera& camera() const { return *eng::Camera::main(*engine); }
    void tick() {
        engine->tick(1.0f / 60);
        ++frame;
    }
    // Steps until `holds`, then `more` frames; false if it never held.
    bool until(const std::function<bool()>& holds, int more = 0) {
        while (!holds())
            if (frame >= kFrameLimit) return false;
            else tick();
        for (int i = 0; i < more; ++i) tick();
        return true;
    }
    void tap(Vec2 p) {
        for (auto kind : {eng::PointerEvent::Kind::Down, eng::PointerEvent::Kind::Up}) {
            engine->input().pushPointer(kind, p);
            tick();
        }
    }
    bool fail(const std::string& why) {
        error = why + " in " + std::to_string(frame) + " frames";
        return false;
    }
    // The state the player's model (or the opponent's) is animating.
    bool playerIn(std::string_view state) const { return stateOf(player) == state; }
    bool opponentIn(std::string_view state) const { return stateOf(activeModel(at("Root/Enemy"))) == state; }
    float playerTime() const { return player->getComponent<eng::Animator>()->normalizedTime(); }

    // The opponent's floating numbers in flight.
    std::vector<GameObject*> flying() const {
        std::vector<GameObject*> out;
        for (const auto& c : at("Root/Enemy/Canvas/hp")->children())
            if (c->name() == "movetext" && c->activeSelf()) out.push_back(c.get());
        return out;
    }
    std::vector<CtrCoin*> pickups() const {
        std::vector<CtrCoin*> out;
        for (const auto& c : at("Root/coinRoot")->children())
            if (auto* coin = c->getComponent<CtrCoin>(); coin && c->activeSelf()) out.push_back(coin);
        return out;
    }

    void take(const std::string& name) {
        Moment& m = moments[name];
        m.frame = frame;
        renderer->draw(*engine, display.view());
        display.capture(m.shot);
        display.present();
        const eng::Camera& cam = camera();
        GameObject* enemy = activeModel(at("Root/Enemy"));
        m.figures = {meshMark(cam, at("Root/deskRoot/zhuozi/top"))};
        for (GameObject* f : {player, enemy})
            for (const char* part : {"Bip001 Head", "Bip001"}) {
                GameObject* o = named(f, part);
                m.figures.push_back(part == std::string_view("Bip001") ? meshMark(cam, o) : headMark(cam, o));
                m.figures.back().what = (f == player ? "player " : "opponent ") + m.figures.back().what;
            }
        GameObject* canvases[] = {at("Root/Player/Canvas"), at("Root/Enemy/Canvas")};
        std::vector<Vec2> centres = canvasCentres(cam, {canvases[0], canvases[1]});
        m.bars = {barOf(cam, centres[0], at("Root/Player"), player), barOf(cam, centres[1], at("Root/Enemy"), enemy)};
        for (GameObject* n : flying())
            m.numbers.push_back({drawnRect(centres[1], n), n->getComponent<eng::Text>()->color()});
        m.hand = meshMark(cam, named(player, "Bip001 R Hand"));
        m.hands = {m.hand.screen, meshMark(cam, named(player, "Bip001 L Hand")).screen};
        m.opponentTop = named(enemy, "Bip001")->getComponent<eng::MeshRenderer>()->displayColor();
        m.opponentSkin = named(enemy, "Bip001 Head")->getComponent<eng::MeshRenderer>()->displayColor();
        m.deskX = cam.worldToScreenPoint(at("Root/deskRoot")->transform().position()).x;
        m.enemyX = cam.worldToScreenPoint(at("Root/Enemy")->transform().position()).x;
        findPickups(m, player, enemy);
    }

    // Writes a shot for a person to look at, outside the repository.
    static std::string keep(const std::string& name, const window::Capture& shot) {
        auto dir = std::filesystem::temp_directory_path() / ("slap-duel-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string file = (dir / (name + ".png")).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(shot.pixels.data()), shot.width,
                                                            shot.height, 32, shot.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return "(not written)";
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        return file;
    }
    void keepAll() const {
        for (const auto& [name, m] : moments)
            std::cerr << "  " << name << " (frame " << m.frame << "): " << keep(name, m.shot) << "\n";
    }

    GameObject* player = nullptr;

private:
    static std::string stateOf(GameObject* model) {
        auto* a = model ? model->getComponent<eng::Animator>() : nullptr;
        return a ? a->currentStateName() : "";
    }

    void findPickups(Moment& m, GameObject* player, GameObject* enemy) const {
        const eng::Camera& cam = camera();
        // What could stand in front of a pickup: the fighters, the desk and the other pickups.
        std::vector<eng::MeshRenderer*> shapes;
        for (GameObject* o : {player, enemy, at("Root/deskRoot/zhuozi"), at("Root/coinRoot")})
            o->getComponentsInChildren<eng::MeshRenderer>(shapes);
        for (const auto& c : at("Root/coinRoot")->children()) {
            if (!c->getComponent<CtrCoin>() || !c->activeSelf()) continue;
            GameObject* discObj = named(c.get(), "disc");
            Mark disc = meshMark(cam, discObj);
            // The middle of the coin, which shows even when it turns its edge to the camera.
            float depth = 0;
            Rect whole = screenBox(cam, *discObj->getComponent<eng::MeshRenderer>(), depth);
            float half = std::min(whole.width, whole.height) / 4;
            disc.around = {disc.screen.x - half, disc.screen.y - half, 2 * half, 2 * half};
            for (eng::MeshRenderer* shape : shapes) {
                if (shape->gameObject() == discObj || shape->gameObject()->parent() == discObj) continue;
                float nearest = 0;
                Rect box = screenBox(cam, *shape, nearest);
                if (nearest < disc.screen.z && overlap(box, disc.around)) disc.clear = false;
            }
            if (Rect{0, 0, 750, 1334}.contains({disc.screen.x, disc.screen.y}) && disc.screen.z > 0)
                m.coins.push_back(disc);
            GameObject* label = c->child(1);
            if (label->activeSelf()) m.labels.push_back(cam.worldToScreenPoint(label->transform().position()));
        }
    }
};

// A normal duel: the first opponent from its drop to its fall, its pickups, then a quick exchange.
bool playNormal(DuelRun& r) {
    HitProbe* probe = r.player->addComponent<HitProbe>();
    auto labelsUp = [&] {
        for (CtrCoin* c : r.pickups())
            if (c->gameObject()->child(1)->activeSelf()) return true;
        return false;
    };
    // Past the opponent's drop into place, before the first swing lands.
    for (int i = 0; i < 20; ++i) r.tick();
    r.take("start");
    if (!r.until([&] { return probe->hits > 0; })) return r.fail("the player never slapped");
    r.take("slap");
    // The number shows a moment after the impact and rises for a second.
    if (!r.until([&] { return !r.flying().empty(); }, 20)) return r.fail("no floating number showed");
    r.take("number");
    // Lying still at the end of its fall.
    if (!r.until([&] { return r.opponentIn("Died"); }, 50)) return r.fail("the opponent never fell");
    r.take("down");
    // Once the kill's burst of sparks (in the coins' colour) has gone.
    if (!r.until([&] { return !r.pickups().empty(); }, 80)) return r.fail("no pickups were dropped");
    r.take("coins");
    if (!r.until(labelsUp, 15)) return r.fail("no pickup was collected");
    r.take("labels");
    // Tapping makes the slaps come fast: two numbers in flight at once.
    auto tapped = [&] {
        r.tap({375, 667});
        return r.flying().size() >= 2;
    };
    if (!r.until(tapped, 3)) return r.fail("no two numbers were in flight together");
    r.take("quick");
    return true;
}

// A boss fight that lasts past the arena's title card: the knock-out sweep, the finishing
// slap, the victory pose.
bool playBoss(DuelRun& r) {
    r.tick();
    GameObject* button = r.at("UIRoot/Panel/Top/title/BossBtn");
    if (!button || !button->activeInHierarchy()) return r.fail("no boss button to press");
    r.tap(eng::RectTransform::rectOf(*button).center());
    HitProbe* probe = r.player->addComponent<HitProbe>();
    // The camera's two-second flight leaves its anchor when the knock-out swing freezes.
    GameObject* camera = r.camera().gameObject();
    if (!r.until([&] { return camera->transform().localPosition().length() > 0.01f; }))
        return r.fail("the camera never left its anchor");
    const int left = r.frame;
    r.take("sweep start");
    r.until([&] { return r.frame >= left + 119; });
    r.take("sweep end");
    // The frozen swing goes on: the moment before the hand lands (the camera goes back as it does).
    if (!r.until([&] { return r.playerIn("KO") && r.playerTime() >= 0.52f; })) return r.fail("the swing never went on");
    r.take("knock-out");
    if (!r.until([&] { return probe->hits > 0; })) return r.fail("the knock-out never landed");
    if (!r.until([&] { return r.playerIn("Win"); }, 40)) return r.fail("the player never struck the victory pose");
    r.take("victory");
    return true;
}

// Each suite plays its run once and shares what it saw among its tests.
template <bool (*Script)(DuelRun&), const duel::PlayerRecord* (*Record)()>
class ShotSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run_ = new DuelRun(Record());
        if (run_->error.empty()) Script(*run_);
    }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void TearDown() override {
        if (HasFailure() && run_) run_->keepAll();
    }

    static const DuelRun& run() { return *run_; }

    // The share of a small square around `p` that shows `base` in some light.
    static double shows(const window::Capture& f, Vec3 p, Color base, float half = 4) {
        return DrawTest::share(f, {p.x - half, p.y - half, 2 * half + 1, 2 * half + 1},
                               [base](Rgb c) { return shadeOf(c, base); });
    }
    static double shows(const window::Capture& f, const Mark& m, float half = 4) {
        return DrawTest::share(f, {m.screen.x - half, m.screen.y - half, 2 * half + 1, 2 * half + 1}, [&](Rgb c) {
            if (shadeOf(c, m.color)) return true;
            return std::any_of(m.also.begin(), m.also.end(), [c](Color a) { return shadeOf(c, a); });
        });
    }

    static inline DuelRun* run_ = nullptr;
};

const duel::PlayerRecord* newPlayer() { return nullptr; }
// The stage's boss is due; at 250.0 a slap the player beats it in a dozen or so.
const duel::PlayerRecord* bossDue() {
    static const duel::PlayerRecord r = [] {
        duel::PlayerRecord p;
        p.stage = "1,7,0,45,1,0,0,true,true,true";
        p.boss = "0,660000,900000,660000,1000000,2000,false";  // lost once: the boss button leads back in
        p.atk = "1,50000,250000";
        return p;
    }();
    return &r;
}

using DuelShotTest = ShotSuite<playNormal, newPlayer>;
using BossShotTest = ShotSuite<playBoss, bossDue>;

// Both heads in view, both bars and names on the screen and clear of each other.
void expectBothInView(const Moment& m, bool heads = true) {
    for (size_t i = 1; heads && i < m.figures.size(); i += 2) {
        const Mark& head = m.figures[i];
        SCOPED_TRACE(head.what + " at " + std::to_string(head.screen.x) + ", " + std::to_string(head.screen.y));
        EXPECT_GT(head.screen.z, 0) << "behind the camera";
        EXPECT_TRUE(Rect({20, 20, 710, 1294}).contains({head.screen.x, head.screen.y})) << "out of view";
    }
    for (const Bar& bar : m.bars) {
        SCOPED_TRACE(bar.name);
        for (const Rect& r : {bar.nameRect, bar.fillRect}) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.xMax(), 750);
            EXPECT_LE(r.yMax(), 1334);
        }
    }
    ASSERT_EQ(m.bars.size(), 2u);
    // A name's rect is wider than its letters: side by side, two may touch.
    auto inner = [](Rect r) { return Rect{r.x + 8, r.y, r.width - 16, r.height}; };
    for (const Rect& a : {m.bars[0].nameRect, m.bars[0].fillRect})
        for (const Rect& b : {m.bars[1].nameRect, m.bars[1].fillRect})
            EXPECT_FALSE(overlap(inner(a), inner(b))) << "the two fighters' bars and names run into each other";
}

TEST_F(DuelShotTest, AtStartTheDeskAndBothFightersAreDrawnWhereTheCameraPutsThem) {
    ASSERT_EQ(run().error, "");
    const Moment& m = run()["start"];
    for (const Mark& mark : m.figures) {
        SCOPED_TRACE(mark.what);
        ASSERT_GT(mark.screen.z, 0) << "behind the camera";
        ASSERT_TRUE(Rect({20, 20, 710, 1294}).contains({mark.screen.x, mark.screen.y})) << "out of view";
        EXPECT_GT(shows(m.shot, mark), 0.5)
            << "at " << mark.screen.x << ", " << mark.screen.y << ": "
            << DrawTest::at(m.shot, {mark.screen.x, mark.screen.y});
    }
}

TEST_F(DuelShotTest, TheBarsAndNamesAreReadableAboveTheirFighters) {
    ASSERT_EQ(run().error, "");
    const Moment& m = run()["start"];
    for (size_t i = 0; i < m.bars.size(); ++i) {
        const Bar& bar = m.bars[i];
        SCOPED_TRACE(i == 0 ? "player" : "opponent");
        EXPECT_FALSE(bar.name.empty()) << "no name to show";
        ASSERT_TRUE(Rect({0, 0, 750, 1334}).contains(bar.nameRect.center()));
        auto [ink, all] = DrawTest::count(m.shot, bar.nameRect, white);
        EXPECT_GT(ink, 150) << "too few text pixels in the name's rect";
        EXPECT_LT(ink, all / 2) << "the name's rect is a white block, not text";
        // Full health at the start: the whole fill shows its colour.
        Rect inner{bar.fillRect.x + 3, bar.fillRect.y + 3, bar.fillRect.width - 6, bar.fillRect.height - 6};
        EXPECT_GT(DrawTest::share(m.shot, inner, [&](Rgb c) { return c.near(Rgb::of(bar.fill), 8); }), 0.95);
        // Over the fighter's head, not somewhere else on the screen.
        EXPECT_LT(bar.fillRect.yMax(), bar.head.y) << "the bar is not above the head";
        EXPECT_NEAR(bar.fillRect.center().x, bar.head.x, 60) << "the bar is not over its fighter";
    }
}

TEST_F(DuelShotTest, TheFloatingNumberRisesOverTheOpponentsBar) {
    ASSERT_EQ(run().error, "");
    const Moment& m = run()["number"];
    ASSERT_FALSE(m.numbers.empty());
    const Bar& bar = m.bars[1];
    for (const Number& n : m.numbers) {
        auto [ink, all] = DrawTest::count(m.shot, n.rect, [&](Rgb c) { return c.near(Rgb::of(n.color), 10); });
        EXPECT_GT(ink, 100) << "too few pixels of the number's colour where it is";
        EXPECT_LT(ink, all / 2);
        EXPECT_LT(n.rect.center().y, bar.fillRect.y) << "not above the bar";
        EXPECT_NEAR(n.rect.center().x, bar.fillRect.center().x, 2) << "not over the bar";
    }
}

TEST_F(DuelShotTest, AtTheImpactThePlayersHandIsOnTheOpponentsSideOfTheDesk) {
    ASSERT_EQ(run().error, "");
    const Moment& rest = run()["start"];
    const Moment& hit = run()["slap"];
    const float toOpponent = hit.enemyX < hit.deskX ? -1.0f : 1.0f;
    EXPECT_LT((rest.hand.screen.x - rest.deskX) * toOpponent, 0) << "the hand starts on the opponent's side";
    EXPECT_GT((hit.hand.screen.x - hit.deskX) * toOpponent, 0)
        << "at the impact (frame " << hit.frame << ") the hand is at " << hit.hand.screen.x << ", the desk's centre at "
        << hit.deskX;
    EXPECT_GT(shows(hit.shot, hit.hand.screen, hit.hand.color, 2), 0.3) << "the hand is not drawn where it is";
}

TEST_F(DuelShotTest, AfterAKillThePickupsShowInCoinColourAndTheirLabelsRiseWhenCollected) {
    ASSERT_EQ(run().error, "");
    const Moment& before = run()["start"];
    const Moment& m = run()["coins"];
    size_t clear = 0;
    for (const Mark& coin : m.coins) {
        auto gold = [&](Rgb c) { return shadeOf(c, coin.color); };
        SCOPED_TRACE("pickup at " + std::to_string(coin.screen.x) + ", " + std::to_string(coin.screen.y));
        EXPECT_LT(DrawTest::count(before.shot, coin.around, gold).first, 10) << "coin colour there before the kill";
        if (!coin.clear) continue;  // a fighter or the desk may stand in front of it
        ++clear;
        // A turning coin may show no more than its edge.
        EXPECT_GE(DrawTest::count(m.shot, coin.around, gold).first, 40) << "not drawn, though nothing covers it";
    }
    EXPECT_GE(clear, 3u) << "too few pickups in plain view to judge";

    const Moment& up = run()["labels"];
    ASSERT_FALSE(up.labels.empty());
    // Gold figures on a dark rim: both show where a label is, over floor, mat or fighter alike.
    const Rgb label = Rgb::of(run().at("Root/coinRoot")->child(0)->child(1)->getComponent<eng::Text>()->color());
    auto ink = [&](Rgb c) { return c.near(label, 12); };
    auto rim = [](Rgb c) { return c.brightness() < 90; };
    for (Vec3 p : up.labels) {
        if (!Rect{40, 20, 670, 1294}.contains({p.x, p.y})) continue;
        Rect around{p.x - 40, p.y - 15, 80, 30};
        SCOPED_TRACE("label at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        EXPECT_GT(DrawTest::share(up.shot, around, ink), DrawTest::share(m.shot, around, ink) + 0.05) << "no figures";
        EXPECT_GT(DrawTest::share(up.shot, around, rim), 0.03) << "no dark rim round the figures";
    }
}

TEST_F(DuelShotTest, TheOpponentWearsItsTopFromTheFirstFrameAndKeepsItWhenHurt) {
    ASSERT_EQ(run().error, "");
    auto apart = [](Color a, Color b) { return !Rgb::of(a).near(Rgb::of(b), 40); };
    const Moment& start = run()["start"];
    EXPECT_TRUE(apart(start.opponentTop, start.opponentSkin)) << "the opponent's body is bare skin at the start";
    const Mark& body = start.figures.back();
    EXPECT_GT(shows(start.shot, body.screen, body.color), 0.5) << "the top is not drawn at the start";
    const Moment& hurt = run()["number"];
    EXPECT_TRUE(apart(hurt.opponentTop, hurt.opponentSkin)) << "the hurt look takes the top away";
}

TEST_F(DuelShotTest, TwoNumbersOfAQuickExchangeAreBothReadable) {
    ASSERT_EQ(run().error, "");
    const Moment& m = run()["quick"];
    ASSERT_GE(m.numbers.size(), 2u);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Number& n : m.numbers) {
        lo = {std::min(lo.x, n.rect.x), std::min(lo.y, n.rect.y)};
        hi = {std::max(hi.x, n.rect.xMax()), std::max(hi.y, n.rect.yMax())};
    }
    const Rect all = Rect::fromCorners(lo, hi);
    const Rgb colour = Rgb::of(m.numbers[0].color);
    auto ink = [&](Rgb c) { return c.near(colour, 10); };
    // Rows that carry the numbers' ink, gathered into bands with clear rows between.
    int bands = 0;
    bool inBand = false;
    for (float y = all.y; y < all.yMax(); ++y) {
        bool inked = DrawTest::count(m.shot, {all.x, y, all.width, 1}, ink).first >= 3;
        if (inked && !inBand) ++bands;
        inBand = inked;
    }
    EXPECT_GE(bands, static_cast<int>(m.numbers.size())) << "the numbers run into each other";
    for (const Number& n : m.numbers) {
        auto [seen, area] = DrawTest::count(m.shot, n.rect, ink);
        EXPECT_GT(seen, 80) << "a number is hardly drawn";
        EXPECT_GT(DrawTest::count(m.shot, n.rect, [](Rgb c) { return c.brightness() < 90; }).first, seen / 2)
            << "no dark rim round the number";
        EXPECT_TRUE(Rect({0, 0, 750, 1334}).contains(n.rect.center()));
    }
}

TEST_F(DuelShotTest, BothFightersAndTheirBarsStayInViewThroughTheDuel) {
    ASSERT_EQ(run().error, "");
    for (const char* name : {"start", "slap", "number", "coins", "quick"}) {
        SCOPED_TRACE(name);
        expectBothInView(run()[name]);
    }
}

TEST_F(DuelShotTest, AKnockedDownOpponentLiesInView) {
    ASSERT_EQ(run().error, "");
    const Moment& m = run()["down"];
    const Mark& head = m.figures[3];
    ASSERT_GT(head.screen.z, 0);
    EXPECT_TRUE(Rect({40, 220, 670, 1000}).contains({head.screen.x, head.screen.y}))
        << "its head lies at " << head.screen.x << ", " << head.screen.y;
    EXPECT_GT(shows(m.shot, head, 3), 0.5) << "its head is not drawn where it lies";
}

TEST_F(BossShotTest, TheKnockOutSweepKeepsBothFightersAndTheirBarsInView) {
    ASSERT_EQ(run().error, "");
    for (const char* name : {"sweep start", "sweep end", "knock-out"}) {
        SCOPED_TRACE(name);
        const Moment& m = run()[name];
        expectBothInView(m);
        // At the end the camera is close: the fighters are seen, not a wall of skin.
        for (size_t i = 1; i < m.figures.size(); i += 2) EXPECT_GT(m.figures[i].screen.z, 4) << m.figures[i].what;
    }
    // The finishing slap lands where it can be seen.
    const Mark& hand = run()["knock-out"].hand;
    EXPECT_TRUE(Rect({20, 20, 710, 1294}).contains({hand.screen.x, hand.screen.y}))
        << "the hand lands at " << hand.screen.x << ", " << hand.screen.y;
}

TEST_F(BossShotTest, TheVictoryPoseKeepsTheRaisedHandsOffThePlayersNameAndBar) {
    ASSERT_EQ(run().error, "");
    const Moment& m = run()["victory"];
    expectBothInView(m, false);  // the beaten boss is flying across the room
    const Mark& head = m.figures[1];
    EXPECT_TRUE(Rect({20, 20, 710, 1294}).contains({head.screen.x, head.screen.y})) << "the winner is out of view";
    const Bar& own = m.bars[0];
    for (Vec3 hand : m.hands) {
        SCOPED_TRACE("hand at " + std::to_string(hand.x) + ", " + std::to_string(hand.y));
        Rect around{hand.x - 20, hand.y - 20, 40, 40};
        EXPECT_FALSE(overlap(around, own.nameRect)) << "over the name";
        EXPECT_FALSE(overlap(around, own.fillRect)) << "over the bar";
    }
    auto [ink, all] = DrawTest::count(m.shot, own.nameRect, white);
    EXPECT_GT(ink, 150) << "the name does not read";
}


// Every label floating in the world (damage numbers, coin values) that shows
// in a frame, found on the drawn pixels: the frame drawn again with those
// labels faded out differs nowhere on a shown widget of the display.
class LabelWatch {
public:
    explicit LabelWatch(DuelRun& run) : run_(run) {}

    // Looks at the frame now; false (with `why`) when a label is drawn over the display.
    bool look() {
        std::vector<eng::Text*> shown;
        for (const char* bars : {"Root/Enemy/Canvas/hp", "Root/Player/Canvas/hp"})
            for (const auto& c : run_.at(bars)->children())
                if (c->name() == "movetext" && c->activeSelf()) shown.push_back(c->getComponent<eng::Text>());
        for (const auto& c : run_.at("Root/coinRoot")->children())
            if (c->getComponent<CtrCoin>() && c->activeSelf() && c->child(1)->activeSelf())
                shown.push_back(c->child(1)->getComponent<eng::Text>());
        std::erase_if(shown, [](const eng::Text* t) { return t->fade() <= 0 || t->text().empty(); });
        if (shown.empty()) return true;
        ++looked;
        std::vector<Rect> widgets;
        std::vector<eng::Graphic*> graphics;
        run_.at("UIRoot/Panel")->getComponentsInChildren<eng::Graphic>(graphics);
        for (eng::Graphic* g : graphics)
            if (g->gameObject()->activeInHierarchy() && g->color().a > 0.05f)
                widgets.push_back(eng::RectTransform::rectOf(*g->gameObject()));
        if (widgets.empty()) return true;  // the display is hidden (the knock-out sweep)
        window::Capture with, without;
        draw(with);
        std::vector<float> fades;
        for (eng::Text* t : shown) fades.push_back(t->fade()), t->setFade(0);
        draw(without);
        for (size_t i = 0; i < shown.size(); ++i) shown[i]->setFade(fades[i]);
        for (const Rect& w : widgets) {
            const int x0 = std::max(0, static_cast<int>(w.x)), x1 = std::min(with.width, static_cast<int>(w.xMax()));
            const int y0 = std::max(0, static_cast<int>(w.y)), y1 = std::min(with.height, static_cast<int>(w.yMax()));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (!Rgb::of(with.at(x, y)).near(Rgb::of(without.at(x, y)), 8)) {
                        why = "frame " + std::to_string(run_.frame) + ": a label drawn at " + std::to_string(x) +
                              ", " + std::to_string(y) + " over the widget at (" + std::to_string(w.x) + ", " +
                              std::to_string(w.y) + ", " + std::to_string(w.width) + " x " +
                              std::to_string(w.height) + ")";
                        shot = with;
                        return false;
                    }
        }
        return true;
    }

    int looked = 0;
    std::string why;
    window::Capture shot;

private:
    void draw(window::Capture& out) {
        run_.renderer->draw(*run_.engine, run_.display.view());
        run_.display.capture(out);
        run_.display.present();
    }
    DuelRun& run_;
};

// A seeded duel with quick taps through kills and their pickups, then the boss fight to its end.
TEST(LabelBandShotTest, NoFloatingLabelIsDrawnOverTheDisplayInAnyFrameOfADuelAndABossFight) {
    DuelRun run(bossDue());
    ASSERT_EQ(run.error, "");
    LabelWatch watch(run);
    auto step = [&](bool tapping) {
        if (tapping && run.frame % 7 == 0)
            run.tap({375, 760});
        else
            run.tick();
        return watch.look();
    };
    bool clean = true;
    while (clean && run.frame < 900) clean = step(run.frame % 240 < 150);
    GameObject* button = run.at("UIRoot/Panel/Top/title/BossBtn");
    if (clean && button->activeInHierarchy()) run.tap(eng::RectTransform::rectOf(*button).center());
    while (clean && run.frame < 1800 && !run.playerIn("Win")) clean = step(true);
    if (!clean) std::cerr << "  " << DuelRun::keep("label over the display", watch.shot) << "\n";
    EXPECT_TRUE(clean) << watch.why;
    EXPECT_GT(watch.looked, 60) << "too few frames with a label showing to judge";
    EXPECT_TRUE(run.playerIn("Win")) << "the boss fight did not end in the run";
}

// The opponent's damage numbers of a quick exchange, frame by frame: each one's ink found on the
// drawn pixels (the frame with only that number shown against the frame with none), and no pixel
// inked by two of them.
TEST(QuickNumbersShotTest, NumbersOfAQuickExchangeNeverRunIntoEachOtherAsTheyRise) {
    DuelRun run(newPlayer());
    ASSERT_EQ(run.error, "");
    auto draw = [&](window::Capture& out) {
        run.renderer->draw(*run.engine, run.display.view());
        run.display.capture(out);
        run.display.present();
    };
    int looked = 0;
    std::string clash;
    while (clash.empty() && run.frame < 1200) {
        if (run.frame % 6 == 0)
            run.tap({375, 760});
        else
            run.tick();
        std::vector<eng::Text*> shown;
        for (GameObject* n : run.flying())
            if (auto* t = n->getComponent<eng::Text>(); t->fade() > 0 && !t->text().empty()) shown.push_back(t);
        if (shown.size() < 2) continue;
        ++looked;
        std::vector<float> fades;
        for (eng::Text* t : shown) fades.push_back(t->fade()), t->setFade(0);
        window::Capture none;
        draw(none);
        std::vector<uint8_t> inked(none.pixels.size(), 0);
        for (size_t i = 0; i < shown.size() && clash.empty(); ++i) {
            shown[i]->setFade(fades[i]);
            window::Capture one;
            draw(one);
            shown[i]->setFade(0);
            for (size_t p = 0; p < one.pixels.size(); ++p)
                if (!Rgb::of(one.pixels[p]).near(Rgb::of(none.pixels[p]), 24) && inked[p]++) {
                    clash = "frame " + std::to_string(run.frame) + ": \"" + shown[i]->text() +
                            "\" runs into another at " + std::to_string(p % static_cast<size_t>(one.width)) + ", " +
                            std::to_string(p / static_cast<size_t>(one.width));
                    break;
                }
        }
        for (size_t i = 0; i < shown.size(); ++i) shown[i]->setFade(fades[i]);
        if (!clash.empty()) {
            window::Capture all;
            draw(all);
            std::cerr << "  " << DuelRun::keep("numbers run together", all) << "\n";
        }
    }
    EXPECT_EQ(clash, "");
    EXPECT_GT(looked, 30) << "too few frames with two numbers rising to judge";
}

// How the camera frames a boss fight, frame by frame, from the moment it leaves
// its anchor (the knock-out sweep) to the end of the beaten fighter's flight.
struct Framing {
    int frames = 0, bothInView = 0, barSwaps = 0;
    // The nearest any fighter's shape came to the camera.
    float nearest = 1e9f;
    int nearestFrame = -1, edgeFrame = -1;
    std::string edgeOf, nearestPart;
    int lastOrder = 0;
};

std::string pathOf(const GameObject* obj) {
    std::string p = obj->name();
    for (const GameObject* up = obj->parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

// The corners of a shape's box in the world.
std::vector<Vec3> cornersOf(const eng::MeshRenderer& mesh) {
    std::vector<Vec3> out;
    const eng::Mat4 world = mesh.transform().worldMatrix();
    const Vec3 s = mesh.size();
    for (int i = 0; i < 8; ++i)
        out.push_back(world.transformPoint(mesh.offset() + Vec3{(i & 1 ? 0.5f : -0.5f) * s.x,
                                                                (i & 2 ? 0.5f : -0.5f) * s.y,
                                                                (i & 4 ? 0.5f : -0.5f) * s.z}));
    return out;
}

bool onScreen(Vec3 p) { return p.z > 0 && Rect{0, 0, 750, 1334}.contains({p.x, p.y}); }

// `beaten` is the opponent going down; the next one may drop in beside it.
void watchFrame(const DuelRun& r, GameObject* beaten, Framing& f) {
    const eng::Camera& cam = r.camera();
    const Vec3 eye = cam.transform().position();
    ++f.frames;
    GameObject* models[] = {r.player, beaten};
    // Any shape of a fighter that shows: how near its box comes to the camera.
    std::vector<GameObject*> fighters{r.player};
    for (const auto& c : r.at("Root/Enemy")->children())
        if (c->activeSelf() && c->getComponent<eng::Animator>()) fighters.push_back(c.get());
    for (GameObject* m : fighters) {
        std::vector<eng::MeshRenderer*> parts;
        m->getComponentsInChildren<eng::MeshRenderer>(parts);
        for (const eng::MeshRenderer* part : parts) {
            if (!part->gameObject()->activeInHierarchy()) continue;
            float depth = 0;
            const Rect box = screenBox(cam, *part, depth);
            if (!overlap(box, Rect{0, 0, 750, 1334})) continue;
            for (Vec3 c : cornersOf(*part))
                if (float d = (c - eye).length(); d < f.nearest) f.nearest = d, f.nearestFrame = r.frame, f.nearestPart = pathOf(part->gameObject());
        }
    }
    const Vec3 heads[] = {meshMark(cam, named(models[0], "Bip001 Head")).screen,
                          meshMark(cam, named(models[1], "Bip001 Head")).screen};
    f.bothInView += onScreen(heads[0]) && onScreen(heads[1]);
    // The outer ends of every backdrop shown (its picture, or the wings that carry it on
    // either side): neither may come into the picture.
    std::vector<eng::MeshRenderer*> shapes;
    r.at("Root")->getComponentsInChildren<eng::MeshRenderer>(shapes);
    for (const eng::MeshRenderer* m : shapes) {
        if (m->gameObject()->name() != "BG" || !m->gameObject()->activeInHierarchy()) continue;
        std::vector<std::pair<const eng::MeshRenderer*, float>> ends;  // a quad and the side of its end
        for (const auto& wing : m->gameObject()->children())
            if (const auto* w = wing->getComponent<eng::MeshRenderer>(); w && wing->activeSelf())
                ends.emplace_back(w, wing->transform().localPosition().x < 0 ? -0.5f : 0.5f);
        if (ends.empty()) ends = {{m, -0.5f}, {m, 0.5f}};
        for (auto [quad, side] : ends) {
            const eng::Mat4 world = quad->transform().worldMatrix();
            const Vec3 s = quad->size();
            for (int k = 0; k <= 20; ++k) {
                const Vec3 local{side * s.x, (k / 20.0f - 0.5f) * s.y, 0};
                const Vec3 seen = cam.worldToScreenPoint(world.transformPoint(quad->offset() + local));
                if (f.edgeFrame < 0 && onScreen(seen))
                    f.edgeFrame = r.frame, f.edgeOf = pathOf(quad->gameObject()) + " at " + std::to_string(seen.x) +
                                                      ", " + std::to_string(seen.y);
            }
        }
    }
    // The bars keep their sides: the player's on the one it started on.
    GameObject* canvases[] = {r.at("Root/Player/Canvas"), r.at("Root/Enemy/Canvas")};
    const std::vector<Vec2> at = canvasCentres(cam, {canvases[0], canvases[1]});
    const int order = at[0].x < at[1].x - 1 ? -1 : at[0].x > at[1].x + 1 ? 1 : 0;
    if (order != 0 && f.lastOrder != 0 && order != f.lastOrder) ++f.barSwaps;
    if (order != 0) f.lastOrder = order;
}

void expectWatchable(const Framing& f) {
    ASSERT_GT(f.frames, 60) << "too few frames watched";
    EXPECT_GE(f.nearest, 4.0f) << f.nearestPart << " comes " << f.nearest << " from the camera in frame "
                               << f.nearestFrame << " of " << f.frames;
    EXPECT_GT(f.bothInView, f.frames / 2) << "both heads show in only " << f.bothInView << " of " << f.frames;
    EXPECT_LT(f.edgeFrame, 0) << "the edge of " << f.edgeOf << " shows in frame " << f.edgeFrame;
    EXPECT_EQ(f.barSwaps, 0) << "the fighters' bars change sides";
}

// The knock-out sweep of a boss fight, the finishing slap and the boss's flight across the room.
TEST(BossFramingTest, TheKnockOutSweepAndTheFlightKeepTheirDistanceAndFrameBothFightersOnTheirSides) {
    DuelRun r(bossDue());
    ASSERT_EQ(r.error, "");
    r.tick();
    GameObject* button = r.at("UIRoot/Panel/Top/title/BossBtn");
    ASSERT_TRUE(button && button->activeInHierarchy());
    r.tap(eng::RectTransform::rectOf(*button).center());
    GameObject* camera = r.camera().gameObject();
    ASSERT_TRUE(r.until([&] { return camera->transform().localPosition().length() > 0.01f; }));
    Framing f;
    // Until the beaten boss has flown and the victory popup has opened.
    GameObject* boss = activeModel(r.at("Root/Enemy"));
    const int start = r.frame;
    while (r.frame < start + 600 && !r.engine->find("UIRoot/PopRoot/PopWin")->activeSelf()) {
        watchFrame(r, boss, f);
        r.tick();
    }
    EXPECT_TRUE(r.engine->find("UIRoot/PopRoot/PopWin")->activeSelf()) << "the flight did not end";
    expectWatchable(f);
}

// The tutorial's first opponent goes down with the same sweep and flight, in the city.
TEST(BossFramingTest, TheTutorialsFirstKnockOutKeepsItsDistanceAndShowsNoEdgeOfTheCity) {
    DuelRun r(nullptr, false);
    ASSERT_EQ(r.error, "");
    GameObject* camera = r.camera().gameObject();
    ASSERT_TRUE(r.until([&] {
        if (r.frame % 10 == 0) r.tap({375, 700});
        return camera->transform().localPosition().length() > 0.01f;
    }));
    Framing f;
    // Until the beaten opponent has flown and been put away, and the camera is back on its anchor.
    GameObject* beaten = activeModel(r.at("Root/Enemy"));
    const int start = r.frame;
    while (r.frame < start + 600 && (beaten->activeSelf() || camera->parent() != r.engine->find("pos_Camer"))) {
        watchFrame(r, beaten, f);
        r.tick();
    }
    EXPECT_FALSE(beaten->activeSelf()) << "the flight did not end";
    EXPECT_EQ(camera->parent(), r.engine->find("pos_Camer")) << "the camera did not come back to the normal view";
    expectWatchable(f);
}

}  // namespace
