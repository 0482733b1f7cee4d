/*
 * Checks which display TrialTaskDisplay picks and when it shows and hides it, without any real
 * screen. The fixture hands out two fakes that log their calls as strings, and notes each style it
 * is asked for. The tests drive the stage calls in race order and compare the logs, so both the
 * order and the number of calls count.
 */
#include "trials/TrialTaskDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace CodeBase::Trials {
namespace {

// Logs the task count with each show, so a test can tell which set of tasks reached the display.
class FakeHud final : public ITrialTaskHud {
public:
    void Show(const TrialTasks& tasks) override { calls.push_back("show " + std::to_string(tasks.size())); }
    void Hide() override { calls.push_back("hide"); }
    void RefreshTexts() override { calls.push_back("texts"); }
    std::vector<std::string> calls;
};

class TrialTaskDisplayTest : public ::testing::Test {
protected:
    static std::shared_ptr<TrialTask> Task(bool bonus = false)
    {
        auto task = std::make_shared<TrialTask>([] { return std::string("t"); }, nullptr, false);
        if (bonus)
            task->MarkBonus();
        return task;
    }

    FakeHud cards;
    FakeHud panel;
    std::vector<TrialTaskHudStyle> asked;
    // Any style other than Cards gets the panel here, so a wrong request would show up in the
    // wrong log.
    TrialTaskDisplay display{[this](TrialTaskHudStyle style) -> ITrialTaskHud* {
        asked.push_back(style);
        return style == TrialTaskHudStyle::Cards ? &cards : &panel;
    }};
};

TEST_F(TrialTaskDisplayTest, CardsAndPanelShowWhenTheCountdownEndsAndHideAtTheRaceEnd)
{
    display.Choose({Task()}, TrialTaskHudStyle::Cards);
    EXPECT_EQ(display.Current(), &cards);
    display.CountdownFinished();
    display.RefreshTexts();
    display.RaceEnded();
    // The log starts with the show because the first Choose had no display to hide.
    EXPECT_EQ(cards.calls, (std::vector<std::string>{"show 1", "texts", "hide"}));

    display.Choose({Task(), Task()}, TrialTaskHudStyle::Panel);
    EXPECT_EQ(display.Current(), &panel);
    EXPECT_EQ(cards.calls.back(), "hide") << "the previous stage's display is hidden";
}

TEST_F(TrialTaskDisplayTest, NoTasksOrStyleNoneShowNothing)
{
    display.Choose({}, TrialTaskHudStyle::Cards);
    EXPECT_EQ(display.Current(), nullptr);
    display.Choose({Task()}, TrialTaskHudStyle::None);
    EXPECT_EQ(display.Current(), nullptr);
    display.CountdownFinished();
    // The factory must not even be asked, since asking is what makes a display.
    EXPECT_TRUE(asked.empty());
}

TEST_F(TrialTaskDisplayTest, PanelOnCompleteWaitsForEveryTaskButTheBonusAndNeverShowsAfterAFailure)
{
    auto first = Task();
    auto second = Task();
    auto bonus = Task(true);
    display.Choose({first, second, bonus}, TrialTaskHudStyle::PanelOnComplete);
    EXPECT_EQ(display.Current(), &panel);
    display.CountdownFinished();
    first->Complete();
    EXPECT_TRUE(panel.calls.empty());
    second->Complete();
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"show 3"})) << "the bonus task need not be done";
    // The panel's show ended the subscriptions, so this change adds nothing to the log.
    bonus->Fail();
    EXPECT_EQ(panel.calls.size(), 1u) << "shown once";

    auto failing = Task();
    auto other = Task();
    display.Choose({failing, other}, TrialTaskHudStyle::PanelOnComplete);
    display.CountdownFinished();
    failing->Fail();
    other->Complete();
    // The last entry is the hide from the second Choose; a show after the failure would have
    // followed it.
    EXPECT_EQ(panel.calls.back(), "hide") << "a failed task keeps the panel away";
}

} // namespace
} // namespace CodeBase::Trials
