/*
 * Turns a placed marker into a standing car when a trial begins, reusing the car its handle
 * already holds or building one on its own object. Begin fixes the driver id, finds or builds the
 * car, gathers pose, path and look into a setup, and hands these to the car before it touches the
 * progress record, physics body and elimination. Without a track it returns before changing
 * anything.
 */
#include "trials/ParkedRival.h"

#include <algorithm>

#include "cars/CarController.h"
#include "cars/CarObjectBuilder.h"
#include "cars/CarSetup.h"
#include "cars/EliminationOutcomes.h"
#include "cars/OpponentElimination.h"
#include "cars/TricksRotation.h"
#include "core/RemoteCarData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "race/DriverProgress.h"
#include "race/RivalBrain.h"
#include "track/RaceTrack.h"
#include "track/TrackPath.h"
#include "trials/TrialContext.h"

namespace CodeBase::Trials {

void ParkedRival::Begin(const TrialContext& context)
{
    if (!context.Track)
        return;
    // After the racing rivals' ids, in hierarchy order among the parked cars.
    int order = 0;
    if (Engine::Object* container = context.Track->Container()) {
        const auto parked = container->GetComponentsInChildren<ParkedRival>(true);
        order = static_cast<int>(std::find(parked.begin(), parked.end(), this) - parked.begin());
    }
    // The position in the container's list gives each parked car its own offset: with three racing
    // rivals, the second parked car gets 3 + 1 + 1 = 5.
    _id = static_cast<int>(context.Rivals.size()) + 1 + order;

    Cars::Core::CarController* car = _car.Get();
    if (!car) {
        Cars::Core::CarObjectOptions options;
        options.Name = "ParkedRival";
        options.IsPlayer = false;
        options.PlaceholderWheels = true;
        options.Companions = [random = context.Random](Engine::Object& object) {
            object.AddComponent<Race::DriverProgress>().Construct(random);
            object.AddComponent<Cars::Core::OpponentElimination>();
            object.AddComponent<Cars::Core::TricksRotation>();
        };
        car = &Cars::Core::CarObjectBuilder::Build(GetWorld(), GetObject(), options);
        _car = Engine::MakeHandle(car);
    }
    // A reused car may carry a driving brain, which is switched off so that the car stays put.
    if (auto* brain = car->GetComponent<Race::RivalBrain>())
        brain->SetEnabled(false);

    Engine::Transform& pose = GetObject()->GetTransform();
    Cars::Core::CarSetup setup;
    setup.Id = _id;
    setup.Position = Data::CarPosition{pose.Position(), pose.Forward()};
    setup.TrackProgress = context.Track->SharedPath();
    setup.FinishPosition = context.Track->FinishPosition();
    // An empty model list leaves this unset, and the setup call then receives no look.
    std::optional<Data::RemoteCarData> look;
    if (!_models.empty()) {
        const int pick = context.Random ? context.Random->Range(FirstModel, static_cast<int>(_models.size())) : FirstModel;
        look = Data::RemoteCarData(_models[static_cast<std::size_t>(pick)], _color, DefaultColorIndex,
            Data::SpoilerId::None, DefaultBody, 0);
    }
    car->Construct(context.World);
    car->SetupAsRemote(setup, look, true);
    if (auto* record = car->GetComponent<Race::DriverProgress>())
        record->Initialize(false);
    if (auto* body = car->GetComponent<Engine::Rigidbody>())
        body->SetIsKinematic(false);
    car->PlayRaceFx();
    // If either the elimination component or the context's scores are missing, no scored outcome
    // is attached.
    if (auto* elimination = car->GetComponent<Cars::Core::OpponentElimination>(); elimination && context.Scores)
        elimination->Construct(std::make_shared<Cars::Core::ScoredEliminationOutcome>(*context.Scores));
}

} // namespace CodeBase::Trials
