/*
 * Answers the track's drift queries from the CarController on the same object, looked up anew at
 * every call, and passes the end of a drift zone on to it. Position needs only the object's
 * transform, so it works without a car.
 */
#include "race/PlayerCarTransmitter.h"

#include "cars/CarController.h"
#include "engine/scene/Object.h"

namespace CodeBase::Race {

namespace {
Cars::Core::CarController* CarOf(const Engine::Component& component)
{
    return component.GetObject()->GetComponent<Cars::Core::CarController>();
}
} // namespace

bool PlayerCarTransmitter::NotGrounded() const
{
    const Cars::Core::CarController* car = CarOf(*this);
    // Without a car the answer is "in the air", which goes with the zero from DriftValue.
    return car ? !car->IsGrounded() : true;
}

float PlayerCarTransmitter::DriftValue() const
{
    const Cars::Core::CarController* car = CarOf(*this);
    return car ? car->DriftValue() : 0.0f;
}

Engine::Vector3 PlayerCarTransmitter::Position() const
{
    return GetObject()->GetTransform().Position();
}

void PlayerCarTransmitter::OnDriftZoneComplete()
{
    if (Cars::Core::CarController* car = CarOf(*this))
        car->OnDriftZoneComplete();
}

} // namespace CodeBase::Race
