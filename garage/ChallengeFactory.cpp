/*
 * Turns a car's record and its model's kit list into running challenges, one for each kit still
 * out of reach. The overload that takes a model id looks up the player's car and passes it to the
 * one that takes the record.
 */
#include "garage/ChallengeFactory.h"

#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "engine/base/Log.h"
#include "ui/INotificationService.h"

namespace CodeBase::Garage {

ChallengeFactory::ChallengeFactory(Services::PersistentProgress::IPersistentProgressService& progressService,
    const Services::StaticData::IStaticDataService& staticData, UI::INotificationService& notifications)
    : _progressService(progressService)
    , _staticData(staticData)
    , _notifications(notifications)
{
}

BodyKitChallenges ChallengeFactory::CreateBodyChallengesFor(Data::CarData& carData)
{
    BodyKitChallenges challenges;
    const auto* model = _staticData.ForCarModel(carData.ModelId);
    if (!model) {
        Engine::Log::Warning("Garage", "No model data for an owned car; it gets no body-kit challenges");
        return challenges;
    }
    for (const auto& kit : model->BodyKits) {
        // A score equal to the threshold counts as reached: at 10000 scores a kit for 10000 is
        // skipped and one for 20000 gets a challenge.
        if (kit.UnlockValue <= carData.Scores)
            continue;
        auto challenge = std::make_shared<BodyKitUnlockChallenge>(carData, kit);
        // The callback captures this factory, so the factory has to outlive the challenges it
        // makes. It is set before observing starts, so no completion can come without a toast.
        challenge->SetCompleteCallback([this](BodyKitUnlockChallenge& done) {
            _notifications.PushChallengeComplete(done.Icon(), BodyKitUnlockChallenge::CompleteTextKey);
        });
        challenge->EnableObserver();
        challenges.push_back(std::move(challenge));
    }
    return challenges;
}

BodyKitChallenges ChallengeFactory::CreateBodyChallengesFor(Data::CarModelId modelId)
{
    Data::CarData* car = _progressService.Progress().GetCarData(modelId);
    return car ? CreateBodyChallengesFor(*car) : BodyKitChallenges{};
}

} // namespace CodeBase::Garage
