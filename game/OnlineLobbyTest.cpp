// The online lobby in the running game: the home screen's button opens it,
// its setup panel shows why a player may not race online yet, the back
// button goes home from there, and a search that the match admission
// refuses tells the player and then goes home through the game loop.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "online/OnlineLobbyScreen.h"
#include "online/OnlineLobbyState.h"
#include "online/OnlineSetupPanel.h"
#include "ui/HomeScreenState.h"
#include "ui/OnlineRaceButton.h"
#include "ui/UIManager.h"

namespace {

using CodeBase::Online::OnlineLobbyScreen;
using CodeBase::Online::OnlineLobbyState;
using CodeBase::Testing::GameRig;

// Sign-in always fails here: no search ever reaches a real room server.
CodeBase::Infrastructure::PlatformSdkSettings NoSignIn()
{
    CodeBase::Infrastructure::PlatformSdkSettings sdk;
    sdk.account.signIn.success = false;
    return sdk;
}

struct Lobby : ::testing::Test {
    GameRig rig{NoSignIn()};

    void Boot(int levelId)
    {
        if (levelId > 0)
            rig.preferences.SetString("progress", "{\"LevelId\": " + std::to_string(levelId) + "}");
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        ASSERT_TRUE(rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    }

    OnlineLobbyScreen* OpenLobby()
    {
        auto* home = Managers::UI()->HomeScreen();
        auto* button = home->GetObject()->GetComponentInChildren<CodeBase::Online::OnlineRaceButton>(false);
        EXPECT_NE(button, nullptr) << "the home screen shows the online button";
        if (!button)
            return nullptr;
        button->GetComponent<Engine::Button>()->Press();
        EXPECT_TRUE(Managers::UI()->IsShown<OnlineLobbyState>());
        return Managers::UI()->Screen<OnlineLobbyState>()->Screen();
    }
};

TEST_F(Lobby, APlayerBelowTheUnlockLevelSeesHowManyRacesOpenOnlineAndGoesBackHome)
{
    Boot(0);
    OnlineLobbyScreen* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    auto* setup = lobby->SetupPanel.Get();
    ASSERT_NE(setup, nullptr);
    EXPECT_FALSE(setup->FindButton.Get()->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(setup->UpdateButton.Get()->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(setup->StatusLabel.Get()->GetText(), "ONLINE UNLOCKS AFTER 15 RACES");
    lobby->BackButton.Get()->Press();
    EXPECT_TRUE(Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>());
    EXPECT_EQ(Managers::UI()->Screen<OnlineLobbyState>()->Screen(), nullptr) << "the lobby screen is gone";
}

TEST_F(Lobby, ARefusedSearchSaysSoAndReturnsThroughTheGameLoop)
{
    // Unlocked, but the sign-in failed: the match is refused for no account.
    Boot(20);
    OnlineLobbyScreen* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->SetupPanel.Get()->FindButton.Get()->GetObject()->ActiveInHierarchy());
    lobby->SetupPanel.Get()->FindButton.Get()->Press();
    EXPECT_TRUE(lobby->Searching());
    EXPECT_TRUE(rig.Logged("[Online] StartMatch failed."));
    EXPECT_TRUE(lobby->LoadingPanel.Get()->ActiveInHierarchy());
    EXPECT_FALSE(lobby->LoadingText().empty());
    // The notice stays up 2.5 s of real time, then the game loop builds the
    // campaign race again behind the home screen.
    const auto before = rig.States().size();
    EXPECT_FALSE(rig.RunUntil([&] { return rig.States().size() > before; }, 140));
    EXPECT_TRUE(rig.RunUntilState("GameLoopState", 30));
    EXPECT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 60));
}

} // namespace
