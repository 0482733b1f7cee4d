#pragma once

#include <memory>
#include <vector>

#include "core/CarData.h"
#include "core/CoreFwd.h"
#include "garage/BodyKitUnlockChallenge.h"
#include "ui/UIFwd.h"

namespace CodeBase::Garage {

using BodyKitChallenges = std::vector<std::shared_ptr<BodyKitUnlockChallenge>>;

// Makes the body-kit challenges of a car: one for every kit its scores have
// not reached, each observing the car and queueing a toast when reached.
class ChallengeFactory {
public:
    ChallengeFactory(Services::PersistentProgress::IPersistentProgressService& progressService,
        const Services::StaticData::IStaticDataService& staticData, UI::INotificationService& notifications);

    BodyKitChallenges CreateBodyChallengesFor(Data::CarData& carData);
    // For the player's record of that model (none when it is not owned).
    BodyKitChallenges CreateBodyChallengesFor(Data::CarModelId modelId);

private:
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    const Services::StaticData::IStaticDataService& _staticData;
    UI::INotificationService& _notifications;
};

} // namespace CodeBase::Garage
