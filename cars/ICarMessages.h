#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Cars::Core {

// The race's text pop-ups as cars use them (the HUD's message service
// implements it). Texts arrive translated.
class ICarMessages {
public:
    virtual ~ICarMessages() = default;
    struct ScreenMessage {
        std::string Text;
        Engine::Color Color = Engine::Color::White();
        float Duration = 0.65f; // seconds
        float TargetScale = 0.73f;
        float Delay = 0.0f; // seconds
    };
    // A centred message on the screen.
    virtual void ShowScreenMessage(const ScreenMessage& message) = 0;
    // A pop-up text floating at a world position ("+1" over a coin).
    virtual void ShowWorldMessage(const std::string& text, const Engine::Vector3& position) = 0;
};

} // namespace CodeBase::Cars::Core
