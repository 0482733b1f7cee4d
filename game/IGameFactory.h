#pragma once

#include <vector>

#include "core/CarModelId.h"
#include "core/IService.h"

namespace CodeBase::Infrastructure::Factory {

// Builds the car models of a race and the screens made on demand, and keeps
// the models already in the current race so random rivals never repeat one.
// What it offers so far is the race's model list; the car models and
// screens come with the cars and the screens that use them.
class IGameFactory : public Services::IService {
public:
    // Empties the list, then adds the race car's model.
    virtual void ResetModelsInRace() = 0;
    virtual const std::vector<Data::CarModelId>& ModelsInRace() const = 0;
    // A model not yet in the race, drawn uniformly with the game's
    // generator; throws std::logic_error when every model is in the race.
    virtual Data::CarModelId RandomModelIdExceptPlayerModel() = 0;
};

} // namespace CodeBase::Infrastructure::Factory
