/*
 * Opens the lost-race screen from its template and checks its two ways out, the restart and the
 * rewarded skip. Fake ads decide whether a video is ready and when its reward arrives, and the
 * fake progress service counts skips and levels. The restart callback raises a counter, so a test
 * can tell which way was taken.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "ui/FailScreen.h"
#include "ui/LocalizedLabels.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

// The fail screen from its template, its restart and skip counted.
class FailScreenWaysOn : public ::testing::Test {
protected:
    void SetUp() override
    {
        fail = rig.Build("UI/Screen/FailScreen")->GetComponent<FailScreen>();
        fail->Construct(rig.localization, progress, ads, [this] { ++restarts; });
        LocalizedLabels::Bind(*rig.canvasObject, rig.localization);
        ASSERT_NE(fail->_skipDialog.Get(), nullptr);
        ASSERT_NE(fail->_skipRaceButton.Get(), nullptr);
    }
    void Open()
    {
        fail->Enter();
        rig.Frame();
    }
    static Engine::Button& ButtonOf(Engine::Component& c) { return *c.GetObject()->GetComponent<Engine::Button>(); }
    static bool Shown(Engine::Component& c) { return c.GetObject()->ActiveInHierarchy(); }
    static bool Live(Engine::Component& c) { return Shown(c) && ButtonOf(c).IsInteractable(); }
    SkipRaceButton& Skip() { return *fail->_skipRaceButton.Get(); }

    Testing::ScreenRig rig;
    Testing::FakeGameProgress progress;
    Testing::FakeAdService ads;
    FailScreen* fail = nullptr;
    int restarts = 0;
};

TEST_F(FailScreenWaysOn, EveryVisitShowsTheSkipOfferAtOnceAndFullyOpaque)
{
    // The second round catches state left by the first, such as an offer that stays hidden or half
    // faded.
    for (int visit = 0; visit < 2; ++visit) {
        Open();
        EXPECT_TRUE(Shown(*fail->_skipDialog.Get()));
        EXPECT_FLOAT_EQ(fail->_skipDialog.Get()->_canvasGroup.Get()->Alpha(), 1.0f);
        EXPECT_TRUE(Live(Skip()));
        fail->Exit();
    }
}

TEST_F(FailScreenWaysOn, TheSkipFollowsTheVideosAvailability)
{
    Open();
    // Losing the video during a visit greys the skip out but leaves it in place, unlike a visit
    // that starts without one.
    ads.SetVideoReady(false);
    EXPECT_TRUE(Shown(Skip()));
    EXPECT_FALSE(Live(Skip()));
    ads.SetVideoReady(true);
    EXPECT_TRUE(Live(Skip()));
}

TEST_F(FailScreenWaysOn, NoVideoAtEntryHidesTheSkipForTheVisit)
{
    ads.videoReady = false;
    Open();
    EXPECT_FALSE(Shown(Skip()));
    // The choice to hide is made at entry; a video arriving later must not make the button pop up
    // under the player's finger.
    ads.SetVideoReady(true);
    EXPECT_FALSE(Shown(Skip()));
    EXPECT_TRUE(Live(*fail->_restartButton.Get())) << "the restart remains";
}

TEST_F(FailScreenWaysOn, AWatchedVideoSkipsOneLevelOnce)
{
    Open();
    const int level = progress.level;
    ButtonOf(Skip()).Press();
    ASSERT_EQ(ads.videosShown, std::vector<std::string>{"Skip_Level"});
    EXPECT_FALSE(Live(Skip())) << "no second video while one plays";
    EXPECT_EQ(progress.skips, 0) << "nothing happens before the video's reward";
    ads.CompleteVideo();
    // Makes a video available again and repeats the tap. If the used skip could run twice, the
    // level would rise by two.
    ads.SetVideoReady(true);
    ButtonOf(Skip()).Press();
    ads.CompleteVideo();
    EXPECT_EQ(progress.skips, 1);
    EXPECT_EQ(progress.level, level + 1);
    EXPECT_EQ(restarts, 0);
}

TEST_F(FailScreenWaysOn, AVideoClosedWithoutRewardSkipsNothing)
{
    Open();
    ButtonOf(Skip()).Press();
    // Dropping the pending reward stands for an early close; the skip then waits for the next
    // ready video.
    ads.pendingReward = nullptr;
    EXPECT_FALSE(Live(Skip()));
    ads.SetVideoReady(true);
    EXPECT_TRUE(Live(Skip()));
    EXPECT_EQ(progress.skips, 0);
}

TEST_F(FailScreenWaysOn, TappingRestartTwiceRestartsOnce)
{
    Open();
    ButtonOf(*fail->_restartButton.Get()).Press();
    // The second tap comes before any frame, so the lock must already hold.
    ButtonOf(*fail->_restartButton.Get()).Press();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ads.raceEnds, 1);
    EXPECT_EQ(progress.skips, 0);
}

} // namespace
