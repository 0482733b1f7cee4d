/*
 * Checks the path from a car's scores to a toast, using the real factory and processor with an
 * in-memory record and a notification service that only records. A test creates challenges for a
 * car, raises its scores with AddScores and compares the recorded toasts. The last test enters
 * through the CarAdded event instead and checks the log line and the lookup by model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerProgress.h"
#include "core/testing/FakeStaticDataService.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/base/Log.h"
#include "garage/ChallengeFactory.h"
#include "garage/ChallengeProcessor.h"
#include "ui/INotificationService.h"

namespace {

using CodeBase::Data::CarModelId;

// Keeps plain texts and challenge toasts in one list in order of arrival, with icon and text key
// joined by a space.
class RecordingToasts final : public CodeBase::UI::INotificationService {
public:
    void Show(const std::string& text) override { shown.push_back(text); }
    void PushChallengeComplete(const std::string& icon, const std::string& textKey) override
    {
        shown.push_back(icon + " " + textKey);
    }
    std::vector<std::string> shown;
};

// The toasts of body kits reached by a car's scores.
class BodyKitToasts : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& model = staticData.AddModel(CarModelId::Corsair69);
        // Gives kits 0, 1 and 2 the thresholds 0, 10000 and 20000.
        for (int id = 0; id < 3; ++id) {
            CodeBase::StaticData::CarPartData kit(id);
            kit.UnlockValue = id * 10000;
            kit.Icon = "Kit" + std::to_string(id);
            model.BodyKits.push_back(kit);
        }
        progress.progress.PlayerCars.emplace_back(CarModelId::Corsair69);
    }
    CodeBase::Data::CarData& Car() { return progress.progress.PlayerCars.front(); }

    CodeBase::Testing::FakeStaticDataService staticData;
    CodeBase::Testing::InMemoryProgressService progress;
    RecordingToasts toasts;
    // Declared last because its initializer takes references to the three members above.
    CodeBase::Garage::ChallengeProcessor processor{
        std::make_unique<CodeBase::Garage::ChallengeFactory>(progress, staticData, toasts)};
};

TEST_F(BodyKitToasts, ScoresPastTwoKitsToastBothInTheirOrderAndNeverAgain)
{
    processor.AddBodyKitChallenges(processor.Factory().CreateBodyChallengesFor(Car()));
    EXPECT_EQ(processor.Count(), 2u) << "the stock kit at 0 needs no challenge";
    // One jump from 0 to 25000 passes both 10000 and 20000, so two toasts come from a single call.
    Car().AddScores(25000);
    EXPECT_EQ(toasts.shown, (std::vector<std::string>{
                                "Kit1 notify.body_kit_unlocked", "Kit2 notify.body_kit_unlocked"}));
    Car().AddScores(5000);
    EXPECT_EQ(toasts.shown.size(), 2u) << "one toast per kit";
}

TEST_F(BodyKitToasts, AKitReachedBeforeARestartIsNotToastedAgain)
{
    // 15000 already covers kits 0 and 1, so only kit 2 gets a challenge. Adding 5000 lands exactly
    // on its threshold of 20000, which counts as reached.
    Car().Scores = 15000;
    processor.AddBodyKitChallenges(processor.Factory().CreateBodyChallengesFor(Car()));
    EXPECT_EQ(processor.Count(), 1u);
    Car().AddScores(5000);
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"Kit2 notify.body_kit_unlocked"});
}

TEST_F(BodyKitToasts, ACarAddedLaterGetsItsChallengesAndSaysHowMany)
{
    staticData.AddModel(CarModelId::Hatch2).BodyKits = staticData.Models.front().BodyKits;
    Engine::LogCapture log;
    // The handler looks the new car up in the record, so the two challenges can be made only if
    // AddCar stores the car before it raises the event.
    auto added = progress.progress.CarAdded.Subscribe([this](CarModelId id) { processor.OnCarAdded(id); });
    progress.progress.AddCar(CarModelId::Hatch2);
    EXPECT_TRUE(log.Contains("Own Car Hatch2. Add 2 challenges"));
    EXPECT_EQ(processor.GetBodyKitChallengesFor(CarModelId::Hatch2).size(), 2u);
}

} // namespace
