#pragma once
#include "app/render/CanvasView.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace window {

// One frame read back from the renderer, 0xAARRGGBB per pixel, rows top to bottom.
struct Capture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The SDL window and its renderer. A desktop window is portrait, resizable and
// about 90 % of the screen's height; an offscreen one (screenshots, tests)
// runs on SDL's offscreen driver with the software renderer, which draws the
// same picture on every machine.
class Display {
public:
    enum class Mode { Window, Offscreen };
    // Which renderer a desktop window draws with. Automatic takes the accelerated one unless
    // its OpenGL is drawn by the processor (a software rasteriser, as on a virtual machine or a
    // remote desktop), where SDL's own software renderer and the game's filler cost far less.
    enum class Renderer { Automatic, Software, OpenGL };

    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Sizes of 0 pick the mode's own (fitted to the screen; 750 x 1334 offscreen).
    // False, with `error()` saying why, when SDL cannot give a window. An offscreen
    // display always draws with the software renderer.
    bool open(Mode mode, int width = 0, int height = 0, Renderer renderer = Renderer::Automatic);
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    Mode mode() const { return mode_; }

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The canvas's place in the renderer's output as it is now (the window may have been resized).
    CanvasView view() const;
    // The canvas height the output's shape asks for (eng::Canvas::heightFor).
    float fittedHeight() const;
    // Window coordinates (mouse, touch) to output pixels; they differ on high-density screens.
    float pixelsPerWindowUnit() const;

    void present();
    // The name OpenGL gives for what draws the renderer's pixels; empty when unknown or not OpenGL.
    std::string glRendererName() const;
    // Whether the machine shows a graphics device OpenGL could draw with (on Linux: a DRI or
    // NVIDIA device node; elsewhere taken as there).
    static bool graphicsDevice();
    // Whether an OpenGL renderer's pixels are drawn by the processor (llvmpipe, softpipe, swrast).
    static bool softwareRasteriser(const char* glRenderer);
    // Reads a renderer's name (automatic, software, opengl); false for any other text.
    static bool parseRenderer(const std::string& name, Renderer& out);

    // The frame drawn so far, before present(). False when the renderer cannot read back.
    bool capture(Capture& out) const;
    // Writes the frame drawn so far as a PNG file; false (with the reason) when it cannot.
    bool savePng(const std::string& path, std::string& why) const;

private:
    bool fail(const std::string& what);
    bool createWindow(Mode mode, int width, int height);
    // The renderer of a desktop window as `choice` asks.
    void createRenderer(Renderer choice, int width, int height);

    Mode mode_ = Mode::Window;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    std::string error_;
};

}  // namespace window
