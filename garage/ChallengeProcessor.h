/*
 * Declares the holder of running body-kit challenges, which owns both the challenges and the
 * factory that makes them.
 */
#pragma once

#include "garage/IChallengeProcessor.h"

namespace CodeBase::Garage {

class ChallengeProcessor final : public IChallengeProcessor {
public:
    // Owns the factory.
    explicit ChallengeProcessor(std::unique_ptr<ChallengeFactory> factory);

    void OnCarAdded(Data::CarModelId modelId) override;
    ChallengeFactory& Factory() override { return *_factory; }
    void AddBodyKitChallenges(const BodyKitChallenges& challenges) override;
    std::map<int, std::shared_ptr<BodyKitUnlockChallenge>> GetBodyKitChallengesFor(
        Data::CarModelId modelId) const override;

    // Nothing in this class removes an entry, so completed challenges stay in the count.
    std::size_t Count() const { return _bodyKitChallenges.size(); }
    // How many times challenges were handed over (start-up hands them once).
    int HandOvers() const { return _handOvers; }

private:
    // Declared before the challenges and so destroyed after the list, because their completion
    // callbacks point back into the factory.
    std::unique_ptr<ChallengeFactory> _factory;
    BodyKitChallenges _bodyKitChallenges;
    int _handOvers = 0;
};

} // namespace CodeBase::Garage
