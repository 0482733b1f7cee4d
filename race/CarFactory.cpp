#include "race/CarFactory.h"

#include <memory>

#include "cars/CarCoinCollector.h"
#include "cars/CarController.h"
#include "cars/CarObjectBuilder.h"
#include "cars/CarSoundRig.h"
#include "cars/ICoinReward.h"
#include "cars/StuntAI.h"
#include "cars/TricksRotation.h"
#include "core/IGameProgressService.h"
#include "cars/EliminationOutcomes.h"
#include "cars/ICarModelFactory.h"
#include "cars/NullCarPresenter.h"
#include "core/AllServices.h"
#include "core/WorldServices.h"
#include "cars/OpponentElimination.h"
#include "engine/scene/Object.h"
#include "race/DriverProgress.h"
#include "race/PlayerCarTransmitter.h"
#include "race/PlayerStatsTracker.h"
#include "race/RivalBrain.h"
#include "race/ScoreManager.h"

namespace CodeBase::Race {

namespace {

// The player's car's feedback as far as the race keeps score: the drift of
// every grounded physics step goes to the score keeper. (The HUD, haptics
// and camera hooks join it with the race HUD.)
class PlayerDriftPresenter final : public Cars::Core::NullCarPresenter {
public:
    explicit PlayerDriftPresenter(std::function<ScoreManager*()> scores)
        : _scores(std::move(scores))
    {
    }
    void OnDriftScored(float driftValue, float feverValue) override
    {
        if (ScoreManager* score = _scores ? _scores() : nullptr)
            score->OnDriftScore(driftValue, feverValue);
    }

private:
    std::function<ScoreManager*()> _scores;
};

// A car without a model factory gets no model, and so no wheel colliders:
// it rolls on placeholder wheels instead.
bool HasModels(Engine::World& world)
{
    const auto* services = Infrastructure::Services::WorldServices::Of(world);
    return services && services->IsRegistered<Cars::Core::ICarModelFactory>();
}

} // namespace

// Every coin the player's car collects grows the race's coin reward.
class CarFactory::CoinReward final : public Cars::Core::ICoinReward {
public:
    explicit CoinReward(IGameProgressService& gameProgress)
        : _gameProgress(gameProgress)
    {
    }
    void PickupCoin() override { _gameProgress.PickupCoin(); }

private:
    IGameProgressService& _gameProgress;
};

CarFactory::CarFactory(Engine::World& world, Engine::Random& random, IScoreProcessor& scoreProcessor,
    std::function<ScoreManager*()> scores, IGameProgressService& gameProgress, IPlayerStatsService& playerStats)
    : _world(world)
    , _random(random)
    , _scoreProcessor(scoreProcessor)
    , _scores(std::move(scores))
    , _playerStats(playerStats)
    , _coinReward(std::make_unique<CoinReward>(gameProgress))
{
}

CarFactory::~CarFactory() = default;

Engine::Object& CarFactory::CreateOpponent(Engine::Object* parent)
{
    Cars::Core::CarObjectOptions options;
    options.Name = "OpponentCar";
    options.IsPlayer = false;
    options.PlaceholderWheels = !HasModels(_world);
    options.Companions = [this](Engine::Object& car) {
        car.AddComponent<DriverProgress>().Construct(&_random);
        car.AddComponent<Cars::Core::OpponentElimination>().Construct(
            std::make_shared<Cars::Core::ScoredEliminationOutcome>(_scoreProcessor));
        car.AddComponent<RivalBrain>();
        car.AddComponent<Cars::Core::TricksRotation>();
    };
    Cars::Core::CarController& car = Cars::Core::CarObjectBuilder::Build(_world, parent, options);
    // The stunts look for the driver and the tricks when they wake.
    car.GetObject()->AddComponent<Cars::Core::StuntAI>().Construct(_random);
    return *car.GetObject();
}

Cars::Core::CarController& CarFactory::CreatePlayer(Engine::Object* parent)
{
    Cars::Core::CarObjectOptions options;
    options.Name = "PlayerCar";
    options.IsPlayer = true;
    options.PlaceholderWheels = !HasModels(_world);
    options.Companions = [this](Engine::Object& car) {
        car.AddComponent<DriverProgress>().Construct(&_random);
        car.AddComponent<PlayerCarTransmitter>();
        car.AddComponent<Cars::Core::TricksRotation>();
        car.AddComponent<Cars::Core::CarCoinCollector>().Construct(
            _features.CoinFx, _coinReward.get(), _features.CoinMessages, _features.Haptic);
    };
    Cars::Core::CarController& car = Cars::Core::CarObjectBuilder::Build(_world, parent, options);
    // The tracker listens to the car's own twist, so it comes after the car.
    car.GetObject()->AddComponent<PlayerStatsTracker>().Construct(_playerStats);
    if (_features.SoundClips)
        Cars::Core::CarSoundRig::Add(car, *_features.SoundClips, _features.SoundGroup);
    if (_features.PlayerPresenter)
        car.SetPlayerPresenterFactory(_features.PlayerPresenter);
    else
        car.SetPlayerPresenterFactory(
            [scores = _scores](Cars::Core::CarController&) { return std::make_unique<PlayerDriftPresenter>(scores); });
    return car;
}

} // namespace CodeBase::Race
