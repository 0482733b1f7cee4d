/*
 * Owns the SDL window, its OpenGL context and an offscreen framebuffer of fixed size, and moves
 * finished frames to the screen, to memory or to a PNG. Open builds these in order and gives back
 * a window only when all of them exist; the destructor copes with any partly built state. A frame
 * runs BeginFrame, Clear, the caller's drawing, then Present. ReadPixels reads the offscreen
 * image, not the window, so it also works after Present. The GL calls here act on the current
 * context, which must be this window's.
 */
#include "engine/render/GlWindow.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

namespace Engine {

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings)
{
    // This early return comes before the GlWindow exists, so its destructor does not run and
    // SDL_QuitSubSystem stays paired with successful initialisations only.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Render", fmt::format("no video: {}", SDL_GetError()));
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // From here on the unique_ptr cleans up: each later failure simply returns null, and the
    // destructor releases whatever was created so far.
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->_width = settings.width;
    window->_height = settings.height;
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window->_window == nullptr) {
        Log::Error("Render", fmt::format("cannot create the window: {}", SDL_GetError()));
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        Log::Error("Render", fmt::format("no OpenGL 3.3 core context: {}", SDL_GetError()));
        return nullptr;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    if (!window->CreateFramebuffer()) {
        Log::Error("Render", "cannot create the offscreen framebuffer");
        return nullptr;
    }
    Log::Info("Render", fmt::format("{} on {} ({}x{}, driver {})",
                                    reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), settings.width,
                                    settings.height, SDL_GetCurrentVideoDriver()));
    return window;
}

GlWindow::~GlWindow()
{
    // GL names can only be deleted while the context exists, so they go first, then the context,
    // then the window it was made for. Names still 0 after a partial Open are ignored by the
    // glDelete calls.
    if (_context != nullptr) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_colour);
        glDeleteRenderbuffers(1, &_depth);
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Needs a current context and the final _width and _height, as the storage is allocated once at
// that size. Leaves the new framebuffer bound.
bool GlWindow::CreateFramebuffer()
{
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Depth and stencil share one packed renderbuffer, which is why it is attached to the combined
    // depth-stencil point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Drains the whole queue without waiting. A quit event clears _open and nothing here sets it
// again, so every later call returns false too. The listener sees the quit event first but cannot
// cancel it.
bool GlWindow::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (_listener)
            _listener(event);
        if (event.type == SDL_QUIT)
            _open = false;
    }
    return _open;
}

void GlWindow::BeginFrame()
{
    // Binding to GL_FRAMEBUFFER sets both the draw and the read target. The viewport is context
    // state that other drawing may have changed, so it is set again each frame.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

// Clears whichever framebuffer is bound for drawing, so BeginFrame must come first. glClear obeys
// the write masks: with depth writes off, the depth buffer keeps its old contents.
void GlWindow::Clear(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlWindow::Present()
{
    int drawableWidth = 0;
    int drawableHeight = 0;
    // The window's drawable area can differ from the offscreen size, so the blit below stretches
    // the image to fit: a 540x960 frame on a 1080x1920 drawable is doubled both ways. Only colour
    // is copied, as GL allows linear filtering for colour alone.
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(_window);
    // Returns both targets to the offscreen framebuffer, so later drawing does not land in the
    // window's own buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

std::vector<unsigned char> GlWindow::ReadPixels() const
{
    // Widening before the multiplication keeps the size from overflowing int. At 540x960 this is
    // 2,073,600 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(_width) * _height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up; images run top-down.
    const std::size_t stride = static_cast<std::size_t>(_width) * 4;
    // Swaps rows in pairs from the outside in: with 960 rows, 0 trades with 959 and finally 479
    // with 480. An odd height leaves its middle row in place.
    for (int row = 0; row < _height / 2; ++row)
        std::swap_ranges(pixels.begin() + row * stride, pixels.begin() + (row + 1) * stride,
                         pixels.begin() + (_height - 1 - row) * stride);
    return pixels;
}

bool GlWindow::SaveScreenshot(const std::filesystem::path& file) const
{
    return WritePng(file, _width, _height, ReadPixels());
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba)
{
    // A buffer too short for the stated size is refused without a log line, since the writer would
    // read past its end; extra bytes are ignored.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return false;
    const bool ok = stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    if (!ok)
        Log::Error("Render", fmt::format("cannot write {}", file.string()));
    return ok;
}

} // namespace Engine
