#pragma once

#include <functional>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// Fires the finish celebration once, for the first racer in play whose body
// enters the finish-line trigger. Colliders without a body are ignored; which
// bodies are racers in play (not eliminated) the race decides through the
// filter (without one, every body counts).
class FinishLineCrossingObserver : public Engine::Component {
public:
    using RacerFilter = std::function<bool(Engine::Object& body)>;

    void SetRacerFilter(RacerFilter filter) { _isRacerInPlay = std::move(filter); }
    bool IsCrossed() const { return _isCrossed; }

    // Raised once, with the first qualifying racer's body.
    Engine::Event<Engine::Object&> Crossed;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    RacerFilter _isRacerInPlay;
    bool _isCrossed = false;
};

} // namespace CodeBase::Logic::Track
