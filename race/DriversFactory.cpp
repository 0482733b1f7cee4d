/*
 * Builds the field of a race in one pass: old rivals are removed, new ones created, records
 * collected with the player's first, and then each car receives its set-up. The set-ups share one
 * speed limit and differ by driver id, which picks the start position. The lists hold plain
 * pointers into scene objects, so they are valid only while those cars exist.
 */
#include "race/DriversFactory.h"

#include <stdexcept>

#include "cars/CarController.h"
#include "cars/CarSetup.h"
#include "core/IGameProgressService.h"
#include "engine/scene/World.h"
#include "race/DriverProgress.h"
#include "race/ICarFactory.h"
#include "race/RivalBrain.h"
#include "track/RaceTrack.h"

namespace CodeBase::Race {

DriversFactory::DriversFactory(IRaceWorld& world, IGameProgressService& gameProgress, Engine::Object* root,
    ICarFactory& carFactory, Engine::Random& random)
    : _world(world)
    , _gameProgress(gameProgress)
    , _root(Engine::MakeHandle(root))
    , _carFactory(carFactory)
    , _random(random)
{
}

// The node may already have gone with the world, so it is destroyed only if its handle still
// resolves. The lists are cleared in either case, since their pointers would dangle.
void DriversFactory::Reset()
{
    if (Engine::Object* rivals = _rivalsRoot.Get())
        rivals->GetWorld().Destroy(rivals);
    _rivalsRoot.Reset();
    _rivals.clear();
    _driversProgress.clear();
}

void DriversFactory::CreateDrivers(const Logic::Track::RaceTrack& track, float globalDifficulty,
    bool isPlatformBonusTrack, Cars::Core::CarController& playerCar)
{
    Reset();
    const int driversNumber = track.Options().DriversNumber();
    // The number includes the player: 4 drivers make 3 rivals, and 1 makes no "Rivals" node at
    // all.
    if (driversNumber > 1) {
        Engine::Object* root = _root.Get();
        if (!root)
            throw std::logic_error("DriversFactory: the world root is gone");
        Engine::Object* rivalsRoot = root->GetWorld().CreateObject("Rivals", root);
        // Stored before any car is made, so if a later check throws, the next Reset still finds
        // and destroys the half-built group.
        _rivalsRoot = Engine::MakeHandle(rivalsRoot);
        for (int i = 0; i < driversNumber - 1; ++i) {
            Engine::Object& rival = _carFactory.CreateOpponent(rivalsRoot);
            auto* brain = rival.GetComponent<RivalBrain>();
            auto* car = rival.GetComponent<Cars::Core::CarController>();
            if (!brain || !car)
                throw std::logic_error("DriversFactory: an opponent car lacks its RivalBrain or CarController");
            car->Construct(&_world);
            _rivals.push_back(brain);
        }
    }

    auto* playerRecord = playerCar.GetObject()->GetComponent<DriverProgress>();
    if (!playerRecord)
        throw std::logic_error("DriversFactory: the player's car carries no DriverProgress");
    _driversProgress.push_back(playerRecord);
    for (RivalBrain* rival : _rivals)
        _driversProgress.push_back(rival->RaceData());

    // Cars start at the gate on every ordinary start (the progress was reset
    // before the race was built); performance upgrades are off.
    const int checkpoint = _gameProgress.RaceProgress().CheckpointId();
    const float maxCarSpeed = Cars::Core::CarSetup::ComputeMaxCarSpeed(
        nullptr, track.Options().SpeedDifficultyApplied(), globalDifficulty, isPlatformBonusTrack);
    // Captures locals by reference and is called only within this method. The id selects the start
    // position; the other fields are the same for all cars.
    const auto setupFor = [&](int driverId) {
        Cars::Core::CarSetup setup;
        setup.Id = driverId;
        setup.Position = track.StartPosition().For(driverId, checkpoint);
        setup.MaxSpeedBoost = track.Options().MaxSpeedBoost();
        setup.MaxCarSpeed = maxCarSpeed;
        setup.TrackProgress = track.SharedPath();
        setup.FinishPosition = track.FinishPosition();
        setup.IsPlatformBonusTrack = isPlatformBonusTrack;
        setup.IsBonusTrack = track.Options().IsBonus();
        // Each car's fever scale comes from the game's generator, so the
        // rivals of a race draw different ones and a seeded run repeats.
        setup.Random = &_random;
        return setup;
    };
    // Index 0 becomes driver 1, because id 0 is the player's.
    for (std::size_t i = 0; i < _rivals.size(); ++i) {
        RivalBrain* rival = _rivals[i];
        rival->Initialize(setupFor(static_cast<int>(i) + 1), track.Options().RivalSlowdownAllowed(), globalDifficulty,
            &playerCar, _random);
        rival->SetTrackPath(track.SharedPath());
        rival->SetupNavigator(track.Route());
        // Shortcuts are open to rivals only when the race begins from checkpoint 0.
        rival->AllowedShortcut = checkpoint == 0;
    }
    // The player is set up last. The generator is shared, so changing the order can change what a
    // seed gives each car.
    playerCar.SetupPlayer(setupFor(0));
}

} // namespace CodeBase::Race
