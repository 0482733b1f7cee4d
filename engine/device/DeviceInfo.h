#pragma once

#include "engine/device/SystemLanguage.h"

namespace Engine {

// The screen area free of notches and system bars, in pixels from the
// bottom-left corner of the screen.
struct SafeArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend constexpr bool operator==(const SafeArea&, const SafeArea&) = default;
};

// The facts the game asks of the device, gathered in one plain value (what a
// NullDevice reports, and what a test sets up).
struct DeviceInfo {
    SystemLanguage Language = SystemLanguage::English;
    int SystemMemorySizeMb = 4096;
    int ScreenWidth = 540; // pixels
    int ScreenHeight = 960; // pixels
    float Dpi = 96.0f; // dots per inch, never 0
    // The whole screen unless set otherwise.
    SafeArea Safe{0, 0, 540, 960};

    // The headless defaults: a 540×960 portrait screen at 96 dpi, English,
    // 4096 MB.
    static constexpr DeviceInfo Headless() { return {}; }
    friend constexpr bool operator==(const DeviceInfo&, const DeviceInfo&) = default;
};

} // namespace Engine
