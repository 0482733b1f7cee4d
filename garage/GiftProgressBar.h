#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CodeBase::Garage {

// The gift screen's meter. It follows the gift record: when the meter grows
// it waits a moment, climbs 0.4 percent per rendered frame to the new value,
// waits again and reports that it has settled.
class GiftProgressBar final : public Engine::Component {
public:
    static constexpr float ProgressStep = 0.4f; // percent per rendered frame
    static constexpr int CompleteProgress = 100;
    static constexpr float UpdateDelay = 0.4f; // seconds of game time before the climb
    static constexpr float CompleteCallbackDelay = 0.4f; // seconds after it

    // Authored.
    Engine::Handle<Engine::Image> _progressImage; // filled horizontally
    Engine::Handle<Engine::Text> _percentText;

    // The record it shows, and what runs when a climb has settled.
    void Construct(Data::GiftProgress& giftProgress, std::function<void()> updateProgressComplete);

    void OnEnable() override;
    void OnDisable() override { _changed.Reset(); }
    void Update() override;

    void Show();
    void Hide();
    float Shown() const { return _percent; }
    bool IsClimbing() const { return _phase != Phase::Idle; }

private:
    enum class Phase { Idle, Before, Climbing, After };

    void UpdateProgressSmooth();
    void Draw();

    Data::GiftProgress* _giftProgress = nullptr;
    std::function<void()> _updateProgressComplete;
    float _percent = 0.0f;
    float _target = 0.0f;
    Phase _phase = Phase::Idle;
    float _wait = 0.0f;
    Engine::Subscription _changed;
};

} // namespace CodeBase::Garage
