#pragma once

#include <vector>

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"

namespace CodeBase::Race {

// Creates a race's computer rivals (under a "Rivals" node of the world
// root), gives every car its start set-up and collects the driver records:
// the player's first, then the rivals' in rival order. Rival i has driver
// id i + 1.
class DriversFactory {
public:
    // Everything given must outlive the factory.
    DriversFactory(IRaceWorld& world, IGameProgressService& gameProgress, Engine::Object* root,
        ICarFactory& carFactory, Engine::Random& random);

    // Destroys the previous rivals first.
    void CreateDrivers(const Logic::Track::RaceTrack& track, float globalDifficulty, bool isPlatformBonusTrack,
        Cars::Core::CarController& playerCar);
    // Destroys the rivals with their node.
    void Reset();

    const std::vector<RivalBrain*>& Rivals() const { return _rivals; }
    const std::vector<DriverProgress*>& DriversProgress() const { return _driversProgress; }

private:
    IRaceWorld& _world;
    IGameProgressService& _gameProgress;
    Engine::Handle<Engine::Object> _root;
    ICarFactory& _carFactory;
    Engine::Random& _random;
    Engine::Handle<Engine::Object> _rivalsRoot;
    std::vector<RivalBrain*> _rivals;
    std::vector<DriverProgress*> _driversProgress;
};

} // namespace CodeBase::Race
