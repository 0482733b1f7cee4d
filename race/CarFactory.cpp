#include "race/CarFactory.h"

#include <memory>

#include "cars/CarController.h"
#include "cars/CarObjectBuilder.h"
#include "cars/EliminationOutcomes.h"
#include "cars/ICarModelFactory.h"
#include "cars/ICarPresenter.h"
#include "core/AllServices.h"
#include "core/WorldServices.h"
#include "cars/OpponentElimination.h"
#include "engine/scene/Object.h"
#include "race/DriverProgress.h"
#include "race/PlayerCarTransmitter.h"
#include "race/RivalBrain.h"
#include "race/ScoreManager.h"

namespace CodeBase::Race {

namespace {

// The player's car's feedback as far as the race keeps score: the drift of
// every grounded physics step goes to the score keeper. (The HUD, haptics
// and camera hooks join it with the race HUD.)
class PlayerDriftPresenter final : public Cars::Core::ICarPresenter {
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
    void OnFeverStarted() override { }
    void OnFeverStopped() override { }
    void OnFeverProgress(float) override { }
    void OnTrackProgress(float) override { }
    void OnLanded(float, float) override { }
    void OnFinishSuccess() override { }
    void OnFellInRace() override { }
    void OnPortObstacleHit() override { }
    void OnHardBlockHit() override { }
    void OnFinishPlatformLanded() override { }
    void OnImpact() override { }
    void OnEliminatedTarget() override { }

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

CarFactory::CarFactory(Engine::World& world, Engine::Random& random, IScoreProcessor& scoreProcessor,
    std::function<ScoreManager*()> scores)
    : _world(world)
    , _random(random)
    , _scoreProcessor(scoreProcessor)
    , _scores(std::move(scores))
{
}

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
    };
    return *Cars::Core::CarObjectBuilder::Build(_world, parent, options).GetObject();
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
    };
    Cars::Core::CarController& car = Cars::Core::CarObjectBuilder::Build(_world, parent, options);
    car.SetPlayerPresenterFactory(
        [scores = _scores](Cars::Core::CarController&) { return std::make_unique<PlayerDriftPresenter>(scores); });
    return car;
}

} // namespace CodeBase::Race
