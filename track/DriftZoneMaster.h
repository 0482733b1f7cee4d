#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "track/IDriftZoneMaster.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The automatic drift zones of a part (on the part's root, beside its
// PartPath): one zone from the template on every sustained turn the part's
// road has (PathTurns), each with ±0.06 of the part reserved around its begin
// and its end so that checkpoints stay off them.
class DriftZoneMaster : public Engine::Component, public IDriftZoneMaster {
public:
    static constexpr const char* ContainerName = "DriftZones";
    static constexpr float ReserveMargin = 0.06f; // share of the part around each zone end

    // The zone template must carry a DriftZone; the keeper may be null (difficulty 0).
    void Setup(std::shared_ptr<const Engine::Template> zone, const ITrackScoreKeeper* scoreKeeper);

    void Create(float roadWidth) override;
    Engine::Object* Container() const { return _container.Get(); }

private:
    std::shared_ptr<const Engine::Template> _zone;
    const ITrackScoreKeeper* _scoreKeeper = nullptr;
    Engine::Handle<Engine::Object> _container;
};

} // namespace CodeBase::Logic::Track
