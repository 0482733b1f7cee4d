/*
 * Checks the order of exits and entries through a shared journal: each test enters states and
 * compares the lines they wrote with the expected sequence. The recording states write one line
 * per Enter and Exit, and two of them enter a further state from inside their own Enter to form a
 * chain. Other states cover a payload and a key that is an abstract base. The error tests build
 * their own machine with a single state, so that a missing key and a refused replacement can be
 * provoked.
 */
#include "core/GameStateMachine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace CodeBase::Infrastructure::States {
namespace {

using Journal = std::vector<std::string>;

class RecordingState : public IStateSimple {
public:
    RecordingState(std::string name, Journal& journal)
        : _journal(journal)
        , _name(std::move(name))
    {
    }
    // The line is written before OnEnter runs, so a state's own entry precedes whatever a nested
    // entry adds.
    void Enter() override
    {
        _journal.push_back("enter " + _name);
        OnEnter();
    }
    void Exit() override { _journal.push_back("exit " + _name); }

protected:
    virtual void OnEnter() { }
    Journal& _journal;

private:
    std::string _name;
};

class LoadState;
class MenuState;

// Enters the next state from inside its own Enter, as the start-up chain
// does.
class BootState final : public RecordingState {
public:
    BootState(IGameStateMachine& machine, Journal& journal)
        : RecordingState("boot", journal)
        , _machine(machine)
    {
    }

protected:
    void OnEnter() override;

private:
    IGameStateMachine& _machine;
};

class LoadState final : public RecordingState {
public:
    LoadState(IGameStateMachine& machine, Journal& journal)
        : RecordingState("load", journal)
        , _machine(machine)
    {
    }

protected:
    void OnEnter() override;

private:
    IGameStateMachine& _machine;
};

class MenuState final : public RecordingState {
public:
    explicit MenuState(Journal& journal)
        : RecordingState("menu", journal)
    {
    }
};

// Defined below the state classes because Enter checks the target's base class, which needs the
// complete type.
void BootState::OnEnter()
{
    _machine.Enter<LoadState>();
    // Reached only after the nested entry has finished, which makes this line the proof of
    // run-to-completion.
    _journal.push_back("boot returned");
}

void LoadState::OnEnter()
{
    _machine.Enter<MenuState>();
}

class OverState final : public IStatePayloaded<bool> {
public:
    explicit OverState(Journal& journal)
        : _journal(journal)
    {
    }
    void Enter(bool won) override { _journal.push_back(won ? "over won" : "over lost"); }
    void Exit() override { _journal.push_back("exit over"); }

private:
    Journal& _journal;
};

// A state registered under its abstract base, as the per-platform
// start-up state is.
class AbstractConsent : public IStateSimple {
public:
    // Writes nothing, so leaving this state shows no line in the journal.
    void Exit() override { }
};
class PlatformConsent final : public AbstractConsent {
public:
    explicit PlatformConsent(Journal& journal)
        : _journal(journal)
    {
    }
    void Enter() override { _journal.push_back("enter platform consent"); }

private:
    Journal& _journal;
};

class GameStateMachineTest : public ::testing::Test {
protected:
    GameStateMachineTest()
    {
        machine.AddState(std::make_unique<BootState>(machine, journal));
        machine.AddState(std::make_unique<LoadState>(machine, journal));
        machine.AddState(std::make_unique<MenuState>(journal));
        machine.AddState(std::make_unique<OverState>(journal));
        // The key is named explicitly; deduced from the argument it would be PlatformConsent, and
        // Enter<AbstractConsent> would find nothing.
        machine.AddState<AbstractConsent>(std::make_unique<PlatformConsent>(journal));
    }

    // Declared before the machine so that it is destroyed after it: the states the machine owns
    // hold references to the journal.
    Journal journal;
    GameStateMachine machine;
};

TEST_F(GameStateMachineTest, NestedEntriesRunToCompletionBeforeTheOuterEnterReturns)
{
    machine.Enter<BootState>();

    // Boot is exited while its own Enter is still on the stack: load's entry exits boot, menu's
    // entry exits load, and only then does control unwind to boot's last line.
    EXPECT_EQ(journal, (Journal{"enter boot", "exit boot", "enter load", "exit load", "enter menu", "boot returned"}));
    ASSERT_NE(machine.ActiveState(), nullptr);
    EXPECT_NE(dynamic_cast<MenuState*>(machine.ActiveState()), nullptr);
}

TEST_F(GameStateMachineTest, EnteringTheActiveStateExitsAndEntersItOnceEach)
{
    machine.Enter<MenuState>();
    journal.clear();

    machine.Enter<MenuState>();

    EXPECT_EQ(journal, (Journal{"exit menu", "enter menu"}));
}

TEST_F(GameStateMachineTest, PayloadAndAbstractKeysReachTheirStates)
{
    machine.Enter<OverState>(true);
    machine.Enter<AbstractConsent>();
    machine.Enter<OverState>(false);

    // No exit line stands between the consent and "over lost", since the consent state's Exit is
    // silent.
    EXPECT_EQ(journal, (Journal{"over won", "exit over", "enter platform consent", "over lost"}));
}

TEST(GameStateMachineErrors, UnknownStateThrowsAfterExitingAndKeepsThePreviousActive)
{
    Journal journal;
    GameStateMachine machine;
    machine.AddState(std::make_unique<MenuState>(journal));
    machine.Enter<MenuState>();
    IState* menu = machine.ActiveState();

    EXPECT_THROW(machine.Enter<OverState>(true), std::out_of_range);

    // The exit line appears although the entry failed, because the active state is exited before
    // the lookup.
    EXPECT_EQ(journal, (Journal{"enter menu", "exit menu"}));
    EXPECT_EQ(machine.ActiveState(), menu);
}

TEST(GameStateMachineErrors, TheActiveStateCannotBeReplaced)
{
    Journal journal;
    GameStateMachine machine;
    machine.AddState(std::make_unique<MenuState>(journal));
    machine.Enter<MenuState>();

    // The second menu state has the same key as the active one, which is what triggers the
    // refusal.
    EXPECT_THROW(machine.AddState(std::make_unique<MenuState>(journal)), std::logic_error);
}

} // namespace
} // namespace CodeBase::Infrastructure::States
