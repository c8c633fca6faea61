/*
 * Gives the pixel tests a colour type for reading captures and a gtest base that owns an offscreen
 * display, a frame renderer and an engine. A test builds its scene with the camera, shape and
 * widget helpers, steps it with tick() and calls draw(), which renders, captures and presents one
 * frame. Static helpers then sample, count or box the pixels of that capture; they touch no
 * fixture state, so other suites call them directly. The frame renderer works on the display's own
 * renderer, so it is made after the display opens and dropped before it closes or reopens.
 */
#pragma once
#include "app/window/Display.h"
#include "app/render/FrameRenderer.h"

#include "engine/world/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "tests/ScratchDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// One colour read off the screen.
struct Rgb {
    int r = 0, g = 0, b = 0;
    // Ignores the alpha byte: 0xff16213d gives 22, 33, 61.
    static Rgb of(uint32_t argb) {
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }
    // Adding 0.5 before the cast rounds to the nearest step instead of cutting down: 0.3 becomes
    // 77, not 76. Components are not clamped.
    static Rgb of(eng::Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    int brightness() const { return r + g + b; }
    // Channels are compared one by one and the limit is inclusive: by default 6 off in all three
    // passes, 7 off in one fails.
    bool near(Rgb o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A fresh engine drawn offscreen at 750 x 1334, so canvas units are pixels.
// Content (pictures) goes in a scratch folder of the test's own.
class DrawTest : public ::testing::Test {
public:
    // camera() clears to this colour, which reads back as 26, 51, 77. A shape within 2 of it in
    // every channel would count as background.
    static constexpr eng::Color kBackground{0.1f, 0.2f, 0.3f, 1};
    static bool isBackground(Rgb c) { return c.near(Rgb::of(kBackground), 2); }

    static Rgb at(const window::Capture& f, eng::Vec2 p) {
        return Rgb::of(f.at(static_cast<int>(p.x), static_cast<int>(p.y)));
    }

    // How many pixels of `r` (pixels), and of those for how many `pred` holds.
    static std::pair<long, long> count(const window::Capture& f, eng::Rect r, const std::function<bool(Rgb)>& pred) {
        // Clamping keeps every read inside the capture. The far edges are exclusive, and a rect
        // wholly off the screen leaves the loops nothing to do, giving {0, 0}.
        int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        int x1 = std::min(f.width, static_cast<int>(r.xMax())), y1 = std::min(f.height, static_cast<int>(r.yMax()));
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all)
                if (pred(Rgb::of(f.at(x, y)))) ++hits;
        return {hits, all};
    }
    // The box around the pixels of `r` for which `pred` holds; empty when there are none.
    static eng::Rect inkBox(const window::Capture& f, eng::Rect r, const std::function<bool(Rgb)>& pred) {
        int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        int x1 = std::min(f.width, static_cast<int>(r.xMax())), y1 = std::min(f.height, static_cast<int>(r.yMax()));
        // The low corner starts at the far edge so that the first hit pulls it in; -1 can mark "no
        // hit" because scanned coordinates are never negative.
        int lx = x1, ly = y1, hx = -1, hy = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(Rgb::of(f.at(x, y)))) {
                    lx = std::min(lx, x), hx = std::max(hx, x);
                    ly = std::min(ly, y), hy = std::max(hy, y);
                }
        if (hx < 0) return {};
        // hx and hy are the last hit pixels themselves, so one is added: a single hit at (5, 7)
        // gives a 1 x 1 box.
        return eng::Rect::fromCorners({static_cast<float>(lx), static_cast<float>(ly)},
                                      {static_cast<float>(hx + 1), static_cast<float>(hy + 1)});
    }
    // The share of the pixels of `r` for which `pred` holds.
    static double share(const window::Capture& f, eng::Rect r, const std::function<bool(Rgb)>& pred) {
        // An empty area yields 0, so a check for a minimum share fails on a rect that is off the
        // screen, while a check for a maximum passes.
        auto [hits, all] = count(f, r, pred);
        return all ? static_cast<double>(hits) / all : 0;
    }

protected:

    void SetUp() override {
        eng::EngineConfig config;
        config.contentDir = scratch_.path().string();
        engine_ = std::make_unique<eng::Engine>(config);
        open(750, 1334);
    }

    void TearDown() override {
        renderer_.reset();
        display_.close();
        engine_.reset();
    }

    // Can be called again for another size. The old renderer goes first because it belongs to the
    // display about to be reopened; when opening fails, renderer_ stays empty and draw() must not
    // be called.
    void open(int width, int height) {
        renderer_.reset();
        ASSERT_TRUE(display_.open(window::Display::Mode::Offscreen, width, height)) << display_.error();
        renderer_ = std::make_unique<window::FrameRenderer>(display_.renderer());
    }

    eng::Engine& engine() { return *engine_; }

    // A camera at `pos` looking along +z over a plain background.
    eng::Camera* camera(eng::Vec3 pos = {0, 0, -10}) {
        eng::GameObject* obj = engine().createObject("Main Camera");
        obj->setTag("MainCamera");
        obj->transform().setLocalPosition(pos);
        auto* cam = obj->addComponent<eng::Camera>();
        cam->setClearFlags(eng::Camera::ClearFlags::SolidColor);
        cam->setBackgroundColor(kBackground);
        return cam;
    }

    eng::MeshRenderer* shape(const std::string& name, eng::MeshRenderer::Primitive p, eng::Vec3 pos, eng::Vec3 size,
                             eng::Color color, eng::GameObject* parent = nullptr) {
        eng::GameObject* obj = engine().createObject(name, parent);
        obj->transform().setLocalPosition(pos);
        auto* mesh = obj->addComponent<eng::MeshRenderer>();
        mesh->setPrimitive(p);
        mesh->setSize(size);
        mesh->setColor(color);
        return mesh;
    }
    eng::MeshRenderer* box(const std::string& name, eng::Vec3 pos, eng::Vec3 size, eng::Color color,
                           eng::GameObject* parent = nullptr) {
        return shape(name, eng::MeshRenderer::Primitive::Box, pos, size, color, parent);
    }

    // The UI root, made on first use.
    eng::GameObject* canvas() {
        if (!canvas_) {
            canvas_ = engine().createObject("UIRoot");
            canvas_->addComponent<eng::Canvas>();
        }
        return canvas_;
    }

    // A UI object covering `r` (canvas units, top-left origin) under `parent` (the canvas by default).
    eng::GameObject* widget(const std::string& name, eng::Rect r, eng::GameObject* parent = nullptr) {
        eng::GameObject* p = parent ? parent : canvas();
        eng::Rect pr = eng::RectTransform::rectOf(*p);
        eng::GameObject* obj = engine().createObject(name, p);
        auto* rt = obj->addComponent<eng::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        // Anchors and pivot sit at the parent's bottom-left corner with y going up, while `r` has
        // y going down from the top. In a parent at the origin and 1334 high, a rect at y 200 and
        // 30 high ends at 230, so its offset is 1334 - 230 = 1104.
        rt->setAnchoredPosition({r.x - pr.x, pr.yMax() - r.yMax()});
        rt->setSizeDelta({r.width, r.height});
        return obj;
    }

    void tick() { engine().tick(1.0f / 60); }

    window::Capture draw() {
        renderer_->draw(engine(), display_.view());
        window::Capture frame;
        // The capture comes before present(), after which SDL no longer guarantees the back
        // buffer's contents. EXPECT is used because gtest's ASSERT cannot return from a function
        // with a result.
        EXPECT_TRUE(display_.capture(frame));
        display_.present();
        return frame;
    }

    // Writes a PNG picture into the content folder; `pixel(x, y)` gives 0xAARRGGBB.
    void picture(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        // The pitch is in bytes and may include padding, so a row is stepped by pitch / 4 pixels,
        // not by w.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = pixel(x, y);
        // `name` carries no extension and may contain folders, which must exist before the file is
        // saved.
        std::filesystem::create_directories((scratch_.path() / name).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (scratch_.path() / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(s);
    }

    // Declared first, so it is destroyed after the engine that was given its path.
    ScratchDir scratch_{"slap-window"};
    window::Display display_;
    std::unique_ptr<window::FrameRenderer> renderer_;
    std::unique_ptr<eng::Engine> engine_;
    eng::GameObject* canvas_ = nullptr;
};
