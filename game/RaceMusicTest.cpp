// The music in the gameplay scene: the menu loop is heard on the home
// screen, the race loop during a race, and the snapshots fade between them.
#include <gtest/gtest.h>

#include "core/GameMusic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "race/MusicPresenter.h"

namespace {

using CodeBase::Testing::GameRig;

TEST(RaceMusic, TheMenuLoopPlaysOnTheHomeScreenAndTheRaceLoopInTheRace)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    MusicPresenter* presenter = Managers::Cam()->MainCamTransform()->GetObject().GetComponentInChildren<MusicPresenter>(true);
    ASSERT_NE(presenter, nullptr);
    ASSERT_NE(presenter->BackgroundMusic(), nullptr);
    ASSERT_NE(presenter->RaceMusic(), nullptr);
    ASSERT_NE(presenter->BackgroundMusic()->Clip(), nullptr) << "the menu loop is authored";
    ASSERT_NE(presenter->RaceMusic()->Clip(), nullptr) << "the race loop is authored";
    ASSERT_NE(presenter->RaceWonSample()->Clip(), nullptr) << "the jingle is authored";
    // Over 20 seconds, so a short sample in the loop's place would fail.
    EXPECT_GT(presenter->RaceMusic()->Clip()->Length(), 20.0f);

    Engine::AudioMixer& mixer = rig.platform->Mixer();
    const Engine::AudioMixerGroup* menu = mixer.FindGroup("MenuMusic");
    const Engine::AudioMixerGroup* race = mixer.FindGroup("RaceMusic");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(race, nullptr);
    // One and a half fade lengths in frames at 60 a second, plus 10 to spare: a Duration of 1 s
    // would give 90 + 10 = 100 frames.
    const int fade = static_cast<int>(CodeBase::Services::Sound::GameMusic::Duration * 60.0f * 1.5f) + 10;
    // The predicate is never true, so this just runs `fade` frames and the false result is of no
    // interest.
    rig.RunUntil([] { return false; }, fade);
    // Volumes are in decibels: 0 leaves a group at full level, and MinVolumeDb is the floor that
    // counts as silent.
    EXPECT_FLOAT_EQ(mixer.GroupVolume(*menu), 0.0f);
    EXPECT_LE(mixer.GroupVolume(*race), Engine::AudioMixer::MinVolumeDb);

    Managers::World()->StartRace(false, false);
    // The same wait after the race starts; the two groups must now have changed places.
    rig.RunUntil([] { return false; }, fade);
    EXPECT_LE(mixer.GroupVolume(*menu), Engine::AudioMixer::MinVolumeDb);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(*race), 0.0f);
}

} // namespace
