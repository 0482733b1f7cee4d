/*
 * Collects the body-kit challenges of the player's cars in one list, which keeps them alive
 * through shared ownership. Cars added later come in through OnCarAdded, ready-made batches
 * through AddBodyKitChallenges, and lookups filter the list by model.
 */
#include "garage/ChallengeProcessor.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace CodeBase::Garage {

ChallengeProcessor::ChallengeProcessor(std::unique_ptr<ChallengeFactory> factory)
    : _factory(std::move(factory))
{
}

void ChallengeProcessor::OnCarAdded(Data::CarModelId modelId)
{
    BodyKitChallenges created = _factory->CreateBodyChallengesFor(modelId);
    if (!created.empty())
        _bodyKitChallenges.insert(_bodyKitChallenges.end(), created.begin(), created.end());
    Engine::Log::Info(
        "Garage", Engine::Format("Own Car {0}. Add {1} challenges", Data::ToString(modelId), created.size()));
}

void ChallengeProcessor::AddBodyKitChallenges(const BodyKitChallenges& challenges)
{
    // Counts calls, not challenges, so an empty batch counts too; OnCarAdded leaves this number
    // alone.
    ++_handOvers;
    _bodyKitChallenges.insert(_bodyKitChallenges.end(), challenges.begin(), challenges.end());
}

std::map<int, std::shared_ptr<BodyKitUnlockChallenge>> ChallengeProcessor::GetBodyKitChallengesFor(
    Data::CarModelId modelId) const
{
    std::map<int, std::shared_ptr<BodyKitUnlockChallenge>> result;
    for (const auto& challenge : _bodyKitChallenges) {
        // If two challenges share a model and a kit id, emplace keeps the one added first.
        if (challenge->CarModelId() == modelId)
            result.emplace(challenge->BodyKitId(), challenge);
    }
    return result;
}

} // namespace CodeBase::Garage
