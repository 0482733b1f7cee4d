#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// A coin on the track (its object carries the tag "coin"; the player's car
// collects it by deactivating it). Between pick-ups it spins and bobs.
class TrackCoin : public Engine::Component {
public:
    static constexpr const char* Tag = "coin";
    static constexpr float Scale = 0.78f; // of the coin template, every axis
    static constexpr float SpinSpeed = 180.0f; // degrees per second
    static constexpr float BobHeight = 0.15f; // metres
    static constexpr float BobSpeed = 2.0f; // cycles per second

    // Shows the coin again (the replay's restart): active, animation from its start.
    void Display();
    // Seconds of animation so far.
    float AnimationTime() const { return _time; }

    void Update() override;

private:
    float _time = 0.0f;
};

} // namespace CodeBase::Logic::Track
