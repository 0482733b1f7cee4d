/*
 * Drives the score feed through its public event and checks the resulting lines on a test canvas:
 * their timing, stacking, queueing, translation and shutdown. The fixture connects a fake score
 * source to a real feed, tests raise Added on the source, and Lines walks the canvas to find what
 * the feed created. Time moves only when a test advances the rig by seconds or frames, so the
 * expectations follow directly from the record's durations and the 13-unit slide. One test uses a
 * container of its own to read its active and pending counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "cars/IScoreProcessor.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "ui/ScoresFeed.h"
#include "ui/ScoresFeedContainer.h"
#include "ui/ScoresFeedRecord.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;
using CodeBase::Race::ScoresType;

// The scoring calls do nothing; tests raise the inherited Added event themselves, with the type
// and points they want.
class FakeScores final : public CodeBase::Race::IScoreProcessor {
public:
    void ForElimination() override { }
    void ForReverseDrift() override { }
    void ForSpin360() override { }
    void SetOpponents(int) override { }
    void ResetEliminatedOpponents() override { }
};

TEST(ScoresFeedKeys, EveryBonusHasItsLineAndAnythingElseIsAProgrammingError)
{
    const std::pair<ScoresType, const char*> keys[] = {
        {ScoresType::Elimination, "race.feed.elimination"},
        {ScoresType::QuadElimination, "race.feed.quad_elimination"},
        {ScoresType::EliminateAllOpponents, "race.feed.domination"},
        {ScoresType::ReverseDrift, "race.feed.reverse_drift"},
        {ScoresType::Spin360, "race.feed.spin_360"},
    };
    for (const auto& [type, key] : keys)
        EXPECT_EQ(ScoresFeed::KeyOf(type), key);
    // The cast makes a value outside the five listed above, which has to throw rather than yield
    // some default key.
    EXPECT_THROW(ScoresFeed::KeyOf(static_cast<ScoresType>(5)), std::out_of_range);
}

class ScoresFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory needs its root before the feed can create lines; without it
        // CreateScoresFeedRecord throws, as the last test shows.
        rig.factory.Initialize(*rig.screens.canvasObject);
        feed = std::make_unique<ScoresFeed>(rig.factory, scores, rig.screens.localization);
        feed->Initialize();
    }
    // The feed's lines on screen, oldest first.
    std::vector<ScoresFeedRecord*> Lines() const
    {
        // Lines sit two levels down, inside a child of the canvas. Objects already marked
        // destroyed are passed over, so a line counts as gone from the moment of its destruction.
        std::vector<ScoresFeedRecord*> lines;
        for (Engine::Transform* child : rig.screens.canvasObject->GetTransform().Children())
            for (Engine::Transform* inner : child->Children())
                if (auto* line = inner->GetObject().GetComponent<ScoresFeedRecord>();
                    line && !inner->GetObject().IsDestroyed())
                    lines.push_back(line);
        return lines;
    }
    static float Y(ScoresFeedRecord* line) { return line->Position().y; }

    Testing::MenuRig rig;
    FakeScores scores;
    std::unique_ptr<ScoresFeed> feed;
};

TEST_F(ScoresFeedTest, ALinePopsInHoldsFourSecondsAndFadesOut)
{
    scores.Added(ScoresType::Spin360, 100);
    ASSERT_EQ(Lines().size(), 1u);
    ScoresFeedRecord* line = Lines()[0];
    EXPECT_EQ(line->Message(), "SPIN 360 +100");
    rig.Seconds(0.55f);
    EXPECT_FLOAT_EQ(line->GetTransform().LocalScale().x, 1.0f);
    // This reaches 4.45 s, just short of the 0.5 + 4 = 4.5 s at which the fade begins, so the
    // label is still opaque.
    rig.Seconds(3.9f);
    EXPECT_FLOAT_EQ(line->_label.Get()->GetColor().a, 1.0f);
    // At 4.6 s the line is inside its fade, which runs from 4.5 to 4.65 s; the next step, to 4.75
    // s, is past its end.
    rig.Seconds(0.15f);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_LT(line->_label.Get()->GetColor().a, 1.0f);
    rig.Seconds(0.15f);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ScoresFeedTest, TwoScoresInOneFrameStackTheOlderMovingUp13UnitsAFrameForFiveFrames)
{
    scores.Added(ScoresType::Elimination, 250);
    scores.Added(ScoresType::ReverseDrift, 150);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const float base = Y(lines[0]);
    EXPECT_FLOAT_EQ(lines[1]->GetTransform().LocalScale().x, 0.0f); // waits its turn
    rig.screens.Frame();
    EXPECT_FLOAT_EQ(Y(lines[0]), base + 13.0f);
    EXPECT_FLOAT_EQ(Y(lines[1]), base);
    rig.screens.Frame(4);
    EXPECT_FLOAT_EQ(Y(lines[0]), base + 65.0f);
    // Ten further frames show that the slide stops at 5 x 13 = 65 units instead of running on.
    rig.screens.Frame(10);
    EXPECT_FLOAT_EQ(Y(lines[0]), base + 65.0f);
    EXPECT_FLOAT_EQ(Y(lines[1]), base);
}

// The last line leaves while the next one is still sliding the stack up: a
// line arriving right then must wait its turn rather than start a second
// stacking routine, which would slide every line twice a frame.
TEST_F(ScoresFeedTest, ALineArrivingAsTheLastLeavesWaitsItsTurnAndTheStackShiftsOnce)
{
    ScoresFeedContainer container(rig.runner);
    const auto line = [this](const char* text) { return rig.factory.CreateScoresFeedRecord(text); };
    ScoresFeedRecord* first = line("A");
    container.Add(*first);
    // Waits on the label's alpha rather than on a time, so the second line is sure to arrive in
    // the tail of the first one's fade.
    while (first->_label.Get()->GetColor().a > 0.15f)
        rig.screens.Frame(); // the first line is a few frames from its end
    ScoresFeedRecord* second = line("B");
    container.Add(*second);
    // The limit of five frames keeps a line that fails to leave from hanging the test; the asserts
    // below then report it.
    for (int frame = 0; frame < 5 && container.ActiveCount() > 0; ++frame)
        rig.screens.Frame();
    ASSERT_EQ(container.ActiveCount(), 0u);
    ASSERT_EQ(container.PendingCount(), 0u); // the second is sliding the stack up
    ScoresFeedRecord* third = line("C");
    container.Add(*third);
    EXPECT_EQ(container.PendingCount(), 1u);
    rig.screens.Frame();
    ScoresFeedRecord* fourth = line("D");
    ScoresFeedRecord* fifth = line("E");
    container.Add(*fourth);
    container.Add(*fifth);
    rig.screens.Frame(40);
    const float base = Y(fifth);
    // Each later line pushes the earlier ones up by 65, so counting from the newest the offsets
    // are 65, 130 and 195. A doubled slide would show as a wider gap.
    EXPECT_FLOAT_EQ(Y(fourth) - base, 65.0f);
    EXPECT_FLOAT_EQ(Y(third) - base, 130.0f);
    EXPECT_FLOAT_EQ(Y(second) - base, 195.0f);
}

TEST_F(ScoresFeedTest, ALanguageChangeRetranslatesOnlyTheLinesStillShown)
{
    scores.Added(ScoresType::Elimination, 250);
    // A line lives 0.5 + 4 + 0.15 = 4.65 s. After 3 + 2 seconds the first is over, while the
    // second, 2 s old, is still in its hold.
    rig.Seconds(3.0f);
    scores.Added(ScoresType::Spin360, 100);
    rig.Seconds(2.0f); // the first line has gone meanwhile
    ASSERT_EQ(Lines().size(), 1u);
    rig.screens.localization.Use("ja");
    EXPECT_EQ(feed->ShownCount(), 1u);
    EXPECT_EQ(Lines()[0]->Message(), rig.screens.localization.Translate("race.feed.spin_360") + " +100");
}

TEST_F(ScoresFeedTest, AfterDisableNoLineIsAddedAndTheShownOnesStillEnd)
{
    scores.Added(ScoresType::Elimination, 250);
    feed->Disable();
    scores.Added(ScoresType::Spin360, 100);
    EXPECT_EQ(Lines().size(), 1u);
    // The line shown before Disable runs on its own routine and still ends within its 4.65 s.
    rig.Seconds(5.0f);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ScoresFeedTest, FeedLinesBeforeTheFactoryHasItsRootAreAProgrammingError)
{
    // A new rig whose factory was not initialized, unlike the fixture's, which SetUp has already
    // given its root.
    Testing::MenuRig fresh;
    EXPECT_THROW(fresh.factory.CreateScoresFeedRecord("x"), std::logic_error);
    EXPECT_THROW(fresh.factory.CreateIconNotification({}), std::logic_error);
}

} // namespace
