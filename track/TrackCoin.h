#pragma once

#include "engine/scene/Component.h"
#include "track/ICoin.h"

namespace CodeBase::Logic::Track {

// A coin on the track (its object carries the tag "coin"; the player's car
// picks it up, which deactivates it). Between pick-ups it spins and bobs.
class TrackCoin : public Engine::Component, public ICoin {
public:
    static constexpr const char* Tag = "coin";
    static constexpr float Scale = 0.78f; // of the coin template, every axis
    static constexpr float SpinSpeed = 180.0f; // degrees per second
    static constexpr float BobHeight = 0.15f; // metres
    static constexpr float BobSpeed = 2.0f; // cycles per second

    // One coin of the race's reward each.
    int Value() const override { return 1; }
    bool IsCollected() const override;
    void PickUp() override;

    // Shows the coin again (the replay's restart): active, animation from its start.
    void Display();
    // Seconds of animation so far.
    float AnimationTime() const { return _time; }

    void Update() override;

private:
    float _time = 0.0f;
};

} // namespace CodeBase::Logic::Track
