/*
 * Gives rivals on bikes a new look and rebuilds their models in place. ReplaceBikes draws
 * separately for each bike, so two rivals may end up with the same look.
 */
#include "trials/RivalCars.h"

#include "cars/CarController.h"
#include "core/EnumExtension.h"
#include "engine/scene/Object.h"
#include "race/RivalBrain.h"

namespace CodeBase::Trials {

std::optional<Data::RemoteCarData> RivalCars::PickCarLook() const
{
    // Calling an empty std::function would throw, so no source means no look.
    if (!_randomLook)
        return std::nullopt;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        Data::RemoteCarData look = _randomLook();
        if (!Extensions::EnumExtension::IsMotorBike(look.ModelId()))
            return look;
    }
    return std::nullopt;
}

void RivalCars::ReplaceBikes(const std::vector<Race::RivalBrain*>& rivals) const
{
    for (Race::RivalBrain* rival : rivals) {
        Cars::Core::CarController* car = rival ? rival->Car() : nullptr;
        if (!car || !car->IsBike())
            continue;
        const std::optional<Data::RemoteCarData> look = PickCarLook();
        if (!look)
            continue;
        Engine::Object* object = car->GetObject();
        // The object is active during the rebuild and then gets its former state back, so a hidden
        // rival stays hidden.
        const bool active = object->ActiveSelf();
        object->SetActive(true);
        car->RebuildModel(*look);
        object->SetActive(active);
    }
}

} // namespace CodeBase::Trials
