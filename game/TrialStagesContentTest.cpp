// Every shipped trial stage builds in the composed game and each of its
// goals finds what it needs on the track: its drift zones, trick gates or
// rivals (parked cars built and counted). A content fault shows here as the
// stage, the goal's log line or the track's refusal of a part.

#include <gtest/gtest.h>

#include <set>
#include <variant>
#include <string>

#include "core/IStaticDataService.h"
#include "core/TrialGoalSettings.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "race/WorldManager.h"
#include "track/DriftZone.h"
#include "trials/ITrialsService.h"
#include "trials/ParkedRival.h"
#include "trials/TrickGate.h"
#include "trials/TrialStageState.h"

namespace {

using CodeBase::Testing::GameRig;
using namespace CodeBase::Trials;

// The tasks a goal of this kind makes on the built track (the finish task of
// trick gates aside), and what they need there.
std::size_t MarkersFor(const TrialGoalSettings& goal, const WorldManager& world)
{
    Engine::Object* container = world.TrackContainer();
    switch (goal._kind) {
    case TrialGoalKind::ReverseZones:
    case TrialGoalKind::SpinZones:
        return container->GetComponentsInChildren<CodeBase::Logic::Track::DriftZone>(true).size();
    case TrialGoalKind::TrickGates:
        return container->GetComponentsInChildren<TrickGate>(true).size();
    case TrialGoalKind::EliminateRivals:
        return container->GetComponentsInChildren<ParkedRival>(true).size() + world.Rivals().size();
    case TrialGoalKind::Trick:
        return 1;
    }
    return 0;
}

TEST(TrialStagesContent, EveryStageBuildsAndEachGoalFindsItsMarkers)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ITrialsService& trials = rig.Service<ITrialsService>();
    ASSERT_GE(trials.Trials().size(), 4u);
    EXPECT_FALSE(rig.Logged("StaticData/Trials/TrialsCatalog")) << "the catalogue loads without a problem";
    // Every car the garage says is won through the trials is some trial's reward or bonus.
    auto& staticData = rig.Service<CodeBase::Services::StaticData::IStaticDataService>();
    for (CodeBase::Data::CarModelId model : CodeBase::Data::AllCarModelIds) {
        const auto* car = staticData.ForCarModel(model);
        if (car && std::holds_alternative<CodeBase::StaticData::ChallengeUnlock>(car->Obtain)) {
            EXPECT_NE(trials.TrialRewarding(model), nullptr) << ToString(model);
        }
    }
    std::set<std::string> ids;
    for (const Trial& trial : trials.Trials()) {
        EXPECT_GE(trial.Stages().size(), 3u) << trial.Id();
        EXPECT_LE(trial.Stages().size(), 5u) << trial.Id();
        for (int index = 0; index < static_cast<int>(trial.Stages().size()); ++index) {
            const TrialStage& stage = trial.Stages()[static_cast<std::size_t>(index)];
            SCOPED_TRACE(trial.Id() + " / " + stage.Id());
            EXPECT_TRUE(ids.insert(stage.Id()).second);
            const std::size_t logged = rig.log.Text().size();
            rig.Machine()->Enter<TrialStageState>(TrialStageTicket{&trial, index, false});
            rig.RunUntil([] { return false; }, 3);
            const std::string since = rig.log.Text().substr(logged);
            EXPECT_EQ(since.find("[Trials] error"), std::string::npos) << since;
            EXPECT_EQ(since.find("[Track] error"), std::string::npos) << since;
            EXPECT_EQ(since.find("[Track] warning"), std::string::npos) << since;

            WorldManager* world = Managers::World();
            ASSERT_NE(world->Track(), nullptr);
            EXPECT_EQ(world->DriversNumber(), stage.DriversNumber());
            std::size_t expected = stage.DriversNumber() > 1 ? 1 : 0; // finish first
            for (const TrialGoalSettings* goal : {stage.Goal(), stage.BonusGoal()}) {
                if (!goal)
                    continue;
                const std::size_t markers = MarkersFor(*goal, *world);
                EXPECT_GT(markers, 0u) << ToString(goal->_kind);
                if (goal->_kind == TrialGoalKind::EliminateRivals || goal->_kind == TrialGoalKind::Trick)
                    expected += 1;
                else
                    expected += markers + (goal->_throughFinish ? 1 : 0);
            }
            EXPECT_EQ(trials.CurrentTasks().size(), expected);
            for (ParkedRival* parked : world->TrackContainer()->GetComponentsInChildren<ParkedRival>(true)) {
                ASSERT_NE(parked->Car(), nullptr);
                EXPECT_GT(parked->Id(), static_cast<int>(world->Rivals().size())) << "never a racing rival's id";
            }
            rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
        }
    }
}

} // namespace
