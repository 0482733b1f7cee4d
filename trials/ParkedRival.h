#pragma once

#include <vector>

#include "cars/CarController.h"
#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "trials/ITrialStageFeature.h"

namespace CodeBase::Trials {

// A standing car on a stage's road that the player can eliminate (the
// eliminate-rivals goal counts it). It never drives, is not ranked and takes
// no part in the finish-first goal; the component's own pose is the car's.
//
// The car is built under this object when the run begins (the part needs no
// car of its own): a model drawn from `_models` in `_color` with no spoiler,
// or a random rival's look when the list is empty. Its driver id follows the
// racing rivals' ids (racing rivals + 1, + 2, ... in hierarchy order), so it
// is never taken for one of them.
class ParkedRival : public Engine::Component, public ITrialStageFeature {
public:
    static constexpr int FirstModel = 0;
    static constexpr int DefaultBody = 0;
    static constexpr int DefaultColorIndex = 0;

    std::vector<Data::CarModelId> _models;
    Data::CarColorId _color = Data::CarColorId::Red;

    void Begin(const TrialContext& context) override;
    void End() override { }

    // The parked car once the run began; null before or once torn down.
    Cars::Core::CarController* Car() const { return _car.Get(); }
    int Id() const { return _id; }

private:
    Engine::Handle<Cars::Core::CarController> _car;
    int _id = 0;
};

} // namespace CodeBase::Trials
