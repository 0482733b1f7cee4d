#pragma once

#include <string>
#include <vector>

#include "engine/device/IDevice.h"

namespace Engine {

// The device of the desktop build. Language from the locale environment,
// memory from the system, density from SDL once its video is up (96 before
// that or when SDL does not know). The screen is the game's window: the
// window owner reports its size with SetScreenSize (540×960 until then).
// Web pages open through the desktop's opener, xdg-open, started directly
// (never through a shell) with the address as its single argument.
class DesktopDevice : public IDevice {
public:
    // opener: the program and leading arguments to run; the address is
    // appended as one more argument.
    explicit DesktopDevice(std::vector<std::string> opener = {"xdg-open"});

    Engine::SystemLanguage SystemLanguage() const override;
    int SystemMemorySizeMb() const override;
    int ScreenWidth() const override { return _screenWidth; }
    int ScreenHeight() const override { return _screenHeight; }
    float Dpi() const override;
    Engine::SafeArea SafeArea() const override { return {0, 0, _screenWidth, _screenHeight}; }
    bool OpenUrl(std::string_view url) override;

    // Sizes of 0 or less are ignored.
    void SetScreenSize(int width, int height);

private:
    std::vector<std::string> _opener;
    int _screenWidth = 540;
    int _screenHeight = 960;
};

} // namespace Engine
