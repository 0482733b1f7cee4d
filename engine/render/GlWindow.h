#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace Engine {

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Skyport Drift";
    bool vsync = true;
};

// An SDL window with an OpenGL 3.3 core context. Every frame is drawn into an
// offscreen framebuffer and then copied to the window, so that reading pixels
// back (screenshots, golden-image tests) gives the same result under any video
// driver: X11, Xvfb or SDL's display-less "offscreen" driver.
class GlWindow {
public:
    // Returns null, with a log line saying why, when no window or context can be had.
    static std::unique_ptr<GlWindow> Open(const WindowSettings& settings);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Pumps the window's events; each is offered to the listener first.
    // Returns false once the window has been asked to close.
    bool PollEvents();
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { _listener = std::move(listener); }

    // Binds the offscreen framebuffer for drawing.
    void BeginFrame();
    void Clear(float r, float g, float b, float a = 1.0f);
    // Copies the frame to the window and swaps.
    void Present();

    // The last drawn frame, top row first, RGBA8.
    std::vector<unsigned char> ReadPixels() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    GlWindow() = default;
    bool CreateFramebuffer();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
    bool _open = true;
    std::function<void(const SDL_Event&)> _listener;
};

// Writes RGBA8 pixels (top row first) as a PNG file.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba);

} // namespace Engine
