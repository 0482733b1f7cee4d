#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace CodeBase::Logic::Track {

// Where a HUD message stands on the screen.
enum class TrackMessagePlacement { Top };

// The HUD pop-ups the track's features show (the race's message manager
// implements it).
class ITrackMessages {
public:
    virtual ~ITrackMessages() = default;
    // The translated text of `key`, scaled up to `targetScale` and shown for
    // `duration` seconds after `delay` seconds (game time).
    virtual void ShowLocalizedUIMessage(std::string_view key, const Engine::Color& color,
        TrackMessagePlacement placement, float duration, float targetScale, float delay)
        = 0;
};

} // namespace CodeBase::Logic::Track
