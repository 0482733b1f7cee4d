#pragma once

#include "engine/device/DeviceInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

namespace CodeBase::Trials {

// Fits the trials window into the part of the screen free of notches and
// system bars: TopReserve canvas units below the top inset (room for the
// coins), BottomReserve above the bottom inset, SideMargin on either side.
// A window that does not fit is scaled down uniformly so that its design
// height fits (its height then fills what is left); it is never scaled up.
// The window is this object's rectangle, anchored and pivoted at its top
// centre; the area is its parent's rectangle.
//
//     Fit(screen)   after the window's content is made, each time it opens
class TrialsWindowFitter final : public Engine::Component {
public:
    static constexpr float TopReserve = 140.0f;
    static constexpr float BottomReserve = 180.0f;
    static constexpr float SideMargin = 30.0f;
    static constexpr float FullScale = 1.0f;

    // The screen in pixels: its height and its safe area (from the bottom-left).
    struct Screen {
        float Height = 0.0f;
        Engine::SafeArea Safe;
    };

    float _designHeight = 1900.0f; // canvas units

    void Fit(const Screen& screen);
    // The scale the last Fit chose (FullScale before any).
    float Scale() const { return _scale; }

private:
    // Pixels per canvas unit of the root canvas above the window; 1 without one.
    float CanvasScale();

    Engine::Handle<Engine::Canvas> _canvas;
    float _scale = FullScale;
};

} // namespace CodeBase::Trials
