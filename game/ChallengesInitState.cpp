/*
 * A pass-through step: Enter does its work in one call and moves on to SocialInitState itself. The
 * progress service and the challenge processor are looked up on entry, so both must be registered
 * by then, not when the state is constructed.
 */
#include "game/ChallengesInitState.h"

#include "core/AllServices.h"
#include "core/IGameStateMachine.h"
#include "core/IPersistentProgressService.h"
#include "game/FlowTrace.h"
#include "game/SocialInitState.h"
#include "garage/IChallengeProcessor.h"

namespace CodeBase::Infrastructure::States {

ChallengesInitState::ChallengesInitState(IGameStateMachine& stateMachine, Services::AllServices& services)
    : _stateMachine(stateMachine)
    , _services(services)
{
}

void ChallengesInitState::Enter()
{
    FlowTrace::Entered("ChallengesInitState");
    auto& progressService = *_services.Single<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    auto& processor = *_services.Single<Garage::IChallengeProcessor>();
    Garage::ChallengeFactory& factory = processor.Factory();

    Data::PlayerProgress& progress = progressService.Progress();
    Garage::BodyKitChallenges challenges;
    for (Data::CarData& car : progress.PlayerCars) {
        Garage::BodyKitChallenges forCar = factory.CreateBodyChallengesFor(car);
        challenges.insert(challenges.end(), forCar.begin(), forCar.end());
    }
    processor.AddBodyKitChallenges(challenges);
    // Subscribed before the next state is entered, so cars added from there on are noticed. The
    // subscription is a member and outlasts Enter; the processor is held by reference and must
    // outlive it.
    _carAdded = progress.CarAdded.Subscribe([&processor](Data::CarModelId modelId) { processor.OnCarAdded(modelId); });
    _stateMachine.Enter<SocialInitState>();
}

} // namespace CodeBase::Infrastructure::States
