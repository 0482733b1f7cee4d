// The gameplay scene root once start-up has brought the game into the loop:
// what it publishes, how it wires sound, music and replay to the race world,
// and what entering the game loop sets up.
#include <gtest/gtest.h>

#include "core/ISoundService.h"
#include "engine/audio/AudioMixer.h"
#include "engine/time/Time.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "game/OnlineMatchState.h"
#include "game/testing/GameRig.h"
#include "race/IRaceModeService.h"
#include "race/RaceCameraSettings.h"
#include "race/IRaceReplay.h"
#include "race/RaceReplay.h"
#include "track/TrackFactory.h"
#include "ui/HomeScreenState.h"

namespace {

using CodeBase::Testing::GameRig;

struct InTheGameLoop : ::testing::Test {
    GameRig rig;
    Managers* root = nullptr;

    void SetUp() override
    {
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        root = rig.world.FindObjectOfType<Managers>();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->IsWired());
    }

    CodeBase::Services::Sound::ISoundService& Sound()
    {
        return rig.Service<CodeBase::Services::Sound::ISoundService>();
    }
    CodeBase::Race::RaceReplay& Replay()
    {
        return dynamic_cast<CodeBase::Race::RaceReplay&>(rig.Service<CodeBase::Race::IRaceReplay>());
    }
    std::string Snapshot() const
    {
        const auto* snapshot = rig.platform->Mixer().CurrentSnapshot();
        return snapshot ? snapshot->Name() : std::string();
    }
};

TEST_F(InTheGameLoop, AccessorsAreTheRootsOwnSceneManagers)
{
    Engine::Object* object = root->GetObject();
    EXPECT_EQ(Managers::World(), object->GetComponent<WorldManager>());
    EXPECT_EQ(Managers::UI(), object->GetComponent<UIManager>());
    EXPECT_EQ(Managers::Cam(), object->GetComponent<CameraManager>());
    EXPECT_EQ(Managers::Score(), object->GetComponent<ScoreManager>());
    EXPECT_EQ(Managers::Input(), object->GetComponent<PlayerInputManager>());
    EXPECT_EQ(Managers::Messages(), object->GetComponent<MessageManager>());
    EXPECT_EQ(Managers::Haptic(), object->GetComponent<CodeBase::Services::Haptics::HapticWrapper>());
    EXPECT_EQ(Managers::Prefabs(), object->GetComponent<PrefabsManager>());
    EXPECT_EQ(Managers::Colors(), object->GetComponent<ColorManager>());
    // The track factory builds under the race world's root, and the loop put
    // the home screen up and the camera on its start view.
    ASSERT_NE(root->TrackFactory(), nullptr);
    EXPECT_TRUE(Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>());
    EXPECT_EQ(Managers::Cam()->CurrentView(), "Start");
    // Haptics read the stored switch (none: on) and the device's support.
    EXPECT_TRUE(Managers::Haptic()->IsActive());
    EXPECT_TRUE(Managers::Haptic()->IsSupported());
}

TEST_F(InTheGameLoop, RaceEventsDriveSoundMusicAndReplay)
{
    WorldManager& world = *Managers::World();
    auto& soundFx = Sound().SoundFx();
    // A race from level 6 on, where the replay records.
    rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress().LevelId = 6;
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();

    world.StartRace(false, false);
    EXPECT_EQ(Snapshot(), "Race");
    // The replay collects the race's actors over three frames, then records.
    ASSERT_TRUE(rig.RunUntil([&] { return Replay().IsRecording(); }, 3));

    // Whatever listens to the race's end after the scene root finds the
    // effects fading and the music back on the menu mix; the replay goes on
    // recording the fall for 0.8 s of game time, then offers its control.
    bool seen = false;
    auto probe = world.GameEnded.Subscribe([&] {
        seen = true;
        EXPECT_TRUE(soundFx.IsFading());
        EXPECT_EQ(Snapshot(), "Menu");
    });
    world.OnLose(0);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Replay().IsRecording());
    // 0.8 s of game time at 1.35 is 36 frames of 1/60 s, plus the step that
    // notices the stop.
    EXPECT_FALSE(rig.RunUntil([&] { return !Replay().IsRecording(); }, 34));
    EXPECT_TRUE(rig.RunUntil([&] { return Replay().HasControl(); }, 5));

    // A replay starting brings the effects back and the race mix.
    Replay().ReplayStarted.Invoke();
    EXPECT_FALSE(soundFx.IsFading());
    EXPECT_FLOAT_EQ(soundFx.LastVolume(), CodeBase::Services::Sound::GameSoundFx::NormalizedVolume);
    EXPECT_EQ(Snapshot(), "Race");
}

TEST_F(InTheGameLoop, AFallEndsTheRaceIntoGameOverAfterItsDelay)
{
    Managers::World()->StartRace(false, false);
    Managers::World()->OnLose(0);
    // 0.6 s of game time at 1.35 is 27 frames of 1/60 s.
    EXPECT_FALSE(rig.RunUntilState("GameOverState", 25));
    EXPECT_TRUE(rig.RunUntilState("GameOverState", 5));
    EXPECT_FALSE(Managers::Input()->IsActive());
}

TEST_F(InTheGameLoop, EnteringTheLoopSetsGameplayTimeAndRebuildsTheRace)
{
    Engine::Time& time = rig.world.GetTime();
    time.timeScale = 0.25f;
    time.fixedDeltaTime = 0.05f;
    Engine::Object* before = Managers::World()->TrackContainer();
    ASSERT_NE(before, nullptr);

    rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    EXPECT_FLOAT_EQ(time.timeScale, 1.35f);
    EXPECT_FLOAT_EQ(time.fixedDeltaTime, 0.02f);
    EXPECT_TRUE(before->IsDestroyed());
    EXPECT_NE(Managers::World()->TrackContainer(), nullptr);
    // The rebuilt race restored the effects as its world was initialised.
    EXPECT_FLOAT_EQ(Sound().SoundFx().LastVolume(), CodeBase::Services::Sound::GameSoundFx::NormalizedVolume);
}

TEST_F(InTheGameLoop, AnOnlineMatchThatCannotStartComesBackToTheCampaign)
{
    // The headless stand-in of the developer's online smoke test: a match
    // asked for without the lobby, by a player who has not unlocked online
    // play (so has no account) and is refused.
    auto& modes = rig.Service<CodeBase::Race::IRaceModeService>();
    CodeBase::Race::IRaceMode* campaign = &modes.Current();
    rig.Machine()->Enter<CodeBase::Infrastructure::States::OnlineMatchState>();
    const auto states = rig.States();
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], "OnlineMatchState");
    EXPECT_EQ(states.back(), "GameLoopState");
    EXPECT_TRUE(rig.Logged("[Online] Match refused: no account"));
    EXPECT_TRUE(rig.Logged("[Online] StartMatch failed."));
    EXPECT_EQ(&modes.Current(), campaign);
    EXPECT_NE(Managers::World()->TrackContainer(), nullptr);
    const auto& calls = rig.platform->Analytics().Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AddDesignEvent(online:error:refused:no_account)"), calls.end());
}

TEST(GameplaySceneAlone, DoesNothingWithoutTheStartupObject)
{
    GameRig rig;
    ASSERT_TRUE(rig.world.LoadScene("Gameplay"));
    rig.world.RunFrames(3);
    auto* root = rig.world.FindObjectOfType<Managers>();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsWired());
    EXPECT_TRUE(rig.States().empty());
}

TEST_F(InTheGameLoop, TheSceneCarriesTheWholeRaceCameraRig)
{
    CameraManager& cam = *Managers::Cam();
    const Engine::Handle<Engine::VirtualCamera>* cameras[] = {&cam.StartVcam, &cam.DeadVcam, &cam.RaceVcam_Top,
        &cam.RaceVcam_3rd, &cam.Finish_360Vcam, &cam.FinishLandingVcam, &cam.FinishVcam, &cam.ResultVcam,
        &cam._reviveStartVcam, &cam._lobbyVcam};
    for (const auto* camera : cameras)
        EXPECT_NE(camera->Get(), nullptr);
    ASSERT_NE(cam.CamBrain.Get(), nullptr);
    ASSERT_NE(cam.RaceVcam(), nullptr);
    EXPECT_NE(cam.RaceVcam()->GetComponent<CodeBase::Race::RaceCameraSettings>(), nullptr);
    // The loop put the rig on its start view.
    rig.world.RunFrames(1);
    EXPECT_EQ(cam.CamBrain->ActiveVirtualCamera(), cam.StartVcam.Get());
    cam.ToRaceVcam(3.3f);
    rig.world.RunFrames(1);
    EXPECT_EQ(cam.CamBrain->ActiveVirtualCamera(), cam.RaceVcam());
}

} // namespace

namespace {

struct ReplayGate {
    const char* name;
    int memoryMb;
    int level;
    bool records;
};

class ReplayGates : public ::testing::TestWithParam<ReplayGate> { };

TEST_P(ReplayGates, RecordOnlyWithEnoughMemoryFromLevelSix)
{
    GameRig rig;
    Engine::DeviceInfo info = rig.device.Info();
    info.SystemMemorySizeMb = GetParam().memoryMb;
    rig.device.SetInfo(info);
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>().Progress().LevelId
        = GetParam().level;
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GameLoopState>();
    auto& replay = dynamic_cast<CodeBase::Race::RaceReplay&>(rig.Service<CodeBase::Race::IRaceReplay>());
    Managers::World()->StartRace(false, false);
    // The actors are collected over three frames; recording starts then.
    rig.RunUntil([&] { return replay.IsRecording(); }, 3);
    EXPECT_EQ(replay.IsRecording(), GetParam().records);
    EXPECT_FALSE(replay.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Devices, ReplayGates,
    ::testing::Values(ReplayGate{"BigDeviceLevelSix", 4096, 6, true}, ReplayGate{"BigDeviceLevelFive", 4096, 5, false},
        ReplayGate{"OneGigabyteLevelTwenty", 1024, 20, false}, ReplayGate{"JustOverOneGigabyte", 1025, 6, true}),
    [](const ::testing::TestParamInfo<ReplayGate>& info) { return std::string(info.param.name); });

} // namespace
