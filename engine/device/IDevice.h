#pragma once

#include <string_view>

#include "engine/device/DeviceInfo.h"
#include "engine/device/SystemLanguage.h"

namespace Engine {

// What the game may ask of the machine it runs on. Every answer is safe to
// use as it stands: sizes and density are never 0, the language is never
// left unset (English when the system does not say).
class IDevice {
public:
    virtual ~IDevice() = default;

    virtual Engine::SystemLanguage SystemLanguage() const = 0;
    virtual int SystemMemorySizeMb() const = 0;
    // The game's screen (its window on desktop) in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Dots per inch; 96 when the system does not know.
    virtual float Dpi() const = 0;
    virtual Engine::SafeArea SafeArea() const = 0;

    // Asks the system to show a web page. Only absolute http and https
    // addresses without spaces or control characters are accepted
    // (IsOpenableUrl); anything else is refused with a log line. Returns
    // whether the request was handed on (not whether a page appeared).
    virtual bool OpenUrl(std::string_view url) = 0;

    // The address check every device applies before opening.
    static bool IsOpenableUrl(std::string_view url);
};

} // namespace Engine
