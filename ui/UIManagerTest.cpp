/*
 * Drives a UIManager through entering, stepping back and registering screens, and checks it mostly
 * by the trail the screens leave. SetUp registers three Screen types in a fresh world; their Enter
 * and Exit append to the shared journal, so the order of its lines shows which screen was left and
 * which came up. The manager tells screens apart by type, which is why the number is a template
 * argument.
 */
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

using CodeBase::UI::IScreenState;

// Shared by all Screen types and not part of the fixture, so it would carry lines from one test
// into the next if SetUp did not clear it.
std::vector<std::string> journal;

template <int N> class Screen final : public IScreenState {
public:
    void Enter() override { journal.push_back("enter " + std::to_string(N)); }
    void Exit() override { journal.push_back("exit " + std::to_string(N)); }
};
using Home = Screen<1>;
using Hud = Screen<2>;
using Garage = Screen<3>;

class ScreenMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal.clear();
        ui = &world.CreateObject("Managers")->AddComponent<UIManager>();
        ui->AddScreen(std::make_unique<Home>());
        ui->AddScreen(std::make_unique<Hud>());
        ui->AddScreen(std::make_unique<Garage>());
    }
    Engine::World world;
    UIManager* ui = nullptr;
};

TEST_F(ScreenMachine, TheFirstEntryExitsNothingAndRemembersNothing)
{
    ui->Enter<Home>();
    ui->BackToPrevState();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 1"}));
    EXPECT_TRUE(ui->IsShown<Home>());
}

TEST_F(ScreenMachine, OneStepBackReturnsOnceAndThenNothingIsRemembered)
{
    ui->Enter<Home>();
    ui->Enter<Hud>();
    ui->BackToPrevState();
    // The first step back used up the remembered screen and did not remember screen 2 in its
    // place, so this one does nothing.
    ui->BackToPrevState();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 1", "exit 1", "enter 2", "exit 2", "enter 1"}));
    EXPECT_TRUE(ui->IsShown<Home>());
}

TEST_F(ScreenMachine, EnteringTheShownScreenRunsNothingAndKeepsTheStepBack)
{
    ui->Enter<Home>();
    ui->Enter<Garage>();
    journal.clear();
    ui->Enter<Garage>();
    EXPECT_TRUE(journal.empty());
    // Had the repeated Enter been taken for a step, going back would lead to screen 3 itself and
    // not to 1.
    ui->BackToPrevState();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit 3", "enter 1"}));
}

TEST_F(ScreenMachine, AScreenNeverRegisteredIsAProgrammingError)
{
    ui->Enter<Home>();
    // SetUp never adds Screen<9>. The lookup has to fail before the shown screen is left, or Home
    // would no longer be up afterwards.
    EXPECT_THROW(ui->Enter<Screen<9>>(), std::out_of_range);
    EXPECT_TRUE(ui->IsShown<Home>());
}

TEST_F(ScreenMachine, TheShownScreenCannotBeReplaced)
{
    ui->Enter<Home>();
    EXPECT_THROW(ui->AddScreen(std::make_unique<Home>()), std::logic_error);
}

TEST_F(ScreenMachine, AScreenOnDemandIsMadeOnceWhenFirstEnteredOrAskedFor)
{
    Screen<4> shop;
    int made = 0;
    bool ready = false;
    // The maker counts its calls and hands out a pointer to a screen the test itself owns, or null
    // while ready is false.
    ui->AddSceneScreenOnDemand<Screen<4>>([&]() -> Screen<4>* {
        ++made;
        return ready ? &shop : nullptr;
    });
    EXPECT_TRUE(ui->HasScreen<Screen<4>>());
    EXPECT_FALSE(ui->IsShown<Screen<4>>());
    EXPECT_EQ(made, 0) << "looking at whether it is registered or shown makes nothing";

    // A maker that cannot make it yet is asked again next time.
    EXPECT_EQ(ui->Screen<Screen<4>>(), nullptr);
    ready = true;
    ui->Enter<Home>();
    ui->Enter<Screen<4>>();
    EXPECT_TRUE(ui->IsShown<Screen<4>>());
    EXPECT_EQ(ui->Screen<Screen<4>>(), &shop);
    ui->BackToPrevState();
    ui->Enter<Screen<4>>();
    // One call got the null answer, the other came with the first Enter; the lookup and the second
    // Enter after that reuse the screen.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(journal,
        (std::vector<std::string>{"enter 1", "exit 1", "enter 4", "exit 4", "enter 1", "exit 1", "enter 4"}));
}

} // namespace
