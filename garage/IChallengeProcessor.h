#pragma once

#include <map>

#include "core/CarModelId.h"
#include "core/IService.h"
#include "garage/ChallengeFactory.h"

namespace CodeBase::Garage {

// The body-kit challenges of the owned cars, for the run.
class IChallengeProcessor : public Infrastructure::Services::IService {
public:
    // A car was added to the player record: its challenges join.
    virtual void OnCarAdded(Data::CarModelId modelId) = 0;
    virtual ChallengeFactory& Factory() = 0;
    virtual void AddBodyKitChallenges(const BodyKitChallenges& challenges) = 0;
    // Body-kit id to challenge, for that model.
    virtual std::map<int, std::shared_ptr<BodyKitUnlockChallenge>> GetBodyKitChallengesFor(
        Data::CarModelId modelId) const = 0;
};

} // namespace CodeBase::Garage
