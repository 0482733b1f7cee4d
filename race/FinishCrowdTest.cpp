// The finish-line crowd: when spectators switch to their cheering bodies,
// what knocks them over, how the replay shows them again, and the crowd
// built on a finish line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>
#include <stdexcept>

#include "core/IGameSoundReadOnly.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/FinishCrowd.h"
#include "race/PeopleLODSystem.h"
#include "race/PeopleSkinProvider.h"
#include "race/SpectatorFall.h"
#include "race/SpectatorLODGroup.h"
#include "race/SpectatorReplayActor.h"
#include "track/FinishLineCrossingObserver.h"

namespace {

using namespace CodeBase::Race;

constexpr double Frame = 1.0 / 60.0;

// Borrowed pointers to the parts of one hand-built spectator. The world owns the objects, so a
// Spectator is good only while its world lives.
struct Spectator {
    Engine::Object* object = nullptr;
    SpectatorLODGroup* group = nullptr;
    SpectatorCollisionObserver* observer = nullptr;
    SpectatorAnimator* animator = nullptr;
    SpectatorFall* fall = nullptr;
    Engine::Rigidbody* body = nullptr;
};

// Wires up a fan by hand, as content would: the root carries the body, the observer, the skin
// switch and the fall, and its two children are the static and the ragdoll skin. `random` is
// passed on by address, so the caller keeps it alive beside the world.
Spectator MakeSpectator(Engine::World& world, Engine::Object* parent, Engine::Random& random)
{
    Spectator s;
    s.object = world.CreateObject("Spectator", parent);
    s.body = &s.object->AddComponent<Engine::Rigidbody>();
    // Starts kinematic so that CrowdHit can tell a knocked fan by its body having been released to
    // physics.
    s.body->SetIsKinematic(true);
    s.observer = &s.object->AddComponent<SpectatorCollisionObserver>();
    Engine::Object* optimized = world.CreateObject("OptimizedSkin", s.object);
    Engine::Object* ragdoll = world.CreateObject("RagdollSkin", s.object);
    s.animator = &ragdoll->AddComponent<SpectatorAnimator>();
    s.group = &s.object->AddComponent<SpectatorLODGroup>();
    s.group->_optimizedSkin = Engine::MakeHandle(optimized);
    s.group->_ragdollSkin = Engine::MakeHandle(ragdoll);
    s.group->_animator = Engine::MakeHandle(s.animator);
    // The same observer goes to the skin switch here and to the fall below, so one hit has to
    // reach both.
    s.group->_collisionObserver = Engine::MakeHandle(s.observer);
    s.group->SetRandom(&random);
    s.fall = &s.object->AddComponent<SpectatorFall>();
    s.fall->_collisionObserver = Engine::MakeHandle(s.observer);
    s.fall->_animator = Engine::MakeHandle(s.animator);
    s.fall->_ragdoll = Engine::MakeHandle(s.body);
    return s;
}

// One placement of the camera, the crowd's node and a fan, with the skin expected from it.
struct Reach {
    const char* name;
    float systemDistance; // camera to the system's node, metres
    float groupDistance; // camera to the spectator
    bool switches;
};

class CrowdReach : public ::testing::TestWithParam<Reach> { };

// The camera stays at the origin, so a z position is also the distance to it.
TEST_P(CrowdReach, SpectatorsSwitchOnlyWhenTheSystemAndTheyAreWithinReach)
{
    Engine::World world;
    Engine::Random random(3);
    Engine::Object* camera = world.CreateObject("Camera");
    Engine::Object* crowd = world.CreateObject("Crowd");
    crowd->GetTransform().SetPosition({0.0f, 0.0f, GetParam().systemDistance});
    Spectator fan = MakeSpectator(world, crowd, random);
    // Set as a world position after the crowd's node has moved, so the two distances do not add
    // up: in the 104 m case the fan stands at 104 m, not at 208 m.
    fan.object->GetTransform().SetPosition({0.0f, 0.0f, GetParam().groupDistance});
    crowd->AddComponent<PeopleLODSystem>().SetCamera(&camera->GetTransform());
    // Five frames, about 83 ms of game time, so the skins are read after the system has had
    // updates to act in.
    for (int i = 0; i < 5; ++i)
        world.Frame(Frame);
    // The flag and both skin objects are checked apart, since the flag alone would not show two
    // bodies drawn at once or none.
    EXPECT_EQ(fan.group->IsRagdollSkinActive(), GetParam().switches);
    EXPECT_EQ(fan.group->_ragdollSkin.Get()->ActiveSelf(), GetParam().switches);
    EXPECT_EQ(fan.group->_optimizedSkin.Get()->ActiveSelf(), !GetParam().switches);
    EXPECT_EQ(fan.animator->IsPlaying(), GetParam().switches) << "the switch starts a cheer";
}

// The first two rows close in on the limit: 104 m switches, 105 m does not. The last two put one
// distance well inside and the other outside, so a system that looked at only one of them would
// fail.
INSTANTIATE_TEST_SUITE_P(Distances, CrowdReach,
    ::testing::Values(Reach{"At104Metres", 104.0f, 104.0f, true}, Reach{"At105Metres", 105.0f, 105.0f, false},
        Reach{"SystemOutOfReachThoughTheFanIsClose", 105.0f, 10.0f, false},
        Reach{"SystemCloseButTheFanFar", 10.0f, 106.0f, false}),
    [](const ::testing::TestParamInfo<Reach>& info) { return std::string(info.param.name); });

// One collision by its strength and the tag of what was hit, with whether it should knock the fan
// over.
struct Touch {
    const char* name;
    float impulse;
    const char* otherTag;
    bool knocked;
};

class CrowdHit : public ::testing::TestWithParam<Touch> { };

// Calls the observer directly with a made-up collision, so the outcome hangs on impulse and tag
// alone and no moving bodies are needed.
TEST_P(CrowdHit, OnlyAHardHitFromSomethingOtherThanTheRoadKnocksAFanOverOnce)
{
    Engine::World world;
    Engine::Random random(5);
    Spectator fan = MakeSpectator(world, nullptr, random);
    // A frame runs before the hit, to let the new components start up.
    world.Frame(Frame);
    Engine::Object* other = world.CreateObject("Other");
    other->SetTag(GetParam().otherTag);
    Engine::Collision hit;
    hit.object = other;
    hit.impulse = {0.0f, 0.0f, GetParam().impulse};
    int collided = 0;
    auto probe = fan.observer->Collided.Subscribe([&collided] { ++collided; });
    fan.observer->OnCollisionEnter(hit);
    // The same hit again: a hard one must leave the count at 1, not 2, and a light one at 0.
    fan.observer->OnCollisionEnter(hit);
    EXPECT_EQ(collided, GetParam().knocked ? 1 : 0) << "a spectator is hit once";
    EXPECT_EQ(fan.group->IsRagdollSkinActive(), GetParam().knocked);
    EXPECT_EQ(fan.fall->HasFallen(), GetParam().knocked);
    EXPECT_EQ(fan.body->IsKinematic(), !GetParam().knocked) << "the body falls under physics";
    if (GetParam().knocked) {
        EXPECT_FALSE(fan.animator->IsPlaying()) << "a fallen fan stops cheering";
    }
}

// 0.0074 is refused and 0.0075 accepted, so the threshold itself counts as a hit. The road's
// impulse of 5 is far above it, which leaves the tag as the only ground for refusing.
INSTANTIATE_TEST_SUITE_P(Touches, CrowdHit,
    ::testing::Values(Touch{"LightTouch", 0.0074f, "car", false}, Touch{"TheRoad", 5.0f, "road", false},
        Touch{"ACarHit", 0.0075f, "car", true}, Touch{"AHardCarHit", 40.0f, "car", true}),
    [](const ::testing::TestParamInfo<Touch>& info) { return std::string(info.param.name); });

// With no skins to choose from, the provider must throw rather than hand back a look.
TEST(CrowdSkins, AnEmptyProviderRefusesToDrawALook)
{
    Engine::World world;
    auto& provider = world.CreateObject("Skins")->AddComponent<PeopleSkinProvider>();
    Engine::Random random(1);
    EXPECT_THROW(provider.GetRandomSkin(random), std::logic_error);
}

// Records ten frames with the switch in the middle, then plays them back and expects the ragdoll
// from the same frame on.
TEST(CrowdReplay, AFanSwitchesAtTheSameFrameOfThePlayback)
{
    Engine::World world;
    Engine::Random random(9);
    Spectator fan = MakeSpectator(world, nullptr, random);
    auto& actor = fan.object->AddComponent<SpectatorReplayActor>();
    actor._group = Engine::MakeHandle(fan.group);
    world.Frame(Frame);
    for (int frame = 0; frame < 10; ++frame) {
        // The switch comes before this pass records, so frames 0 to 5 hold the static body and 6
        // to 9 the ragdoll. Recording first would move the change to frame 7.
        if (frame == 6)
            fan.group->ShowRagdollSkin();
        actor.RecordState();
    }
    // The live fan is a ragdoll by now, so starting the replay has to bring the static body back
    // before a frame is played.
    actor.StartReplay();
    EXPECT_TRUE(fan.group->_optimizedSkin.Get()->ActiveSelf()) << "frame 0 shows the static body";
    for (int frame = 0; frame < 10; ++frame) {
        actor.PlayStateAt(frame);
        EXPECT_EQ(fan.group->_ragdollSkin.Get()->ActiveSelf(), frame >= 6) << "frame " << frame;
    }
}

// Builds a crowd with no replay, sounds or camera, which Attach must accept, and checks where it
// stands and that it cheers.
TEST(FinishCrowdOnTheLine, StandsOnBothSidesFacingTheRoadAndCheersOnTheCrossing)
{
    Engine::World world;
    Engine::Object* line = world.CreateObject("FinishLineObserver");
    line->AddComponent<Engine::BoxCollider>(Engine::Vector3(22.0f, 4.0f, 2.0f), Engine::Vector3(0.0f, 2.0f, 0.0f));
    auto& observer = line->AddComponent<CodeBase::Logic::Track::FinishLineCrossingObserver>();
    FinishCrowd& crowd = FinishCrowd::Attach(observer, nullptr, {}, nullptr, 42);
    EXPECT_GT(crowd.Spectators(), 60);
    int left = 0, right = 0;
    for (auto* group : line->GetComponentsInChildren<SpectatorLODGroup>(true)) {
        const Engine::Vector3 at = group->GetTransform().Position();
        // The line stands at the origin, so x is the offset from its middle. The nearest allowed
        // is 10 + 3.5 - 0.01 = 13.49 m, the last centimetre being room for rounding.
        EXPECT_GE(std::abs(at.x), 10.0f + FinishCrowd::StandGap - 0.01f) << "off the road";
        (at.x < 0.0f ? left : right) += 1;
    }
    EXPECT_EQ(left, right);
    // Raising the event by hand stands for a racer crossing; no car is needed.
    observer.Crossed.Invoke(*line);
    EXPECT_EQ(crowd.TimesCheered(), 1);
    // The same seed gathers the same crowd.
    Engine::World again;
    Engine::Object* line2 = again.CreateObject("FinishLineObserver");
    line2->AddComponent<Engine::BoxCollider>(Engine::Vector3(22.0f, 4.0f, 2.0f), Engine::Vector3(0.0f, 2.0f, 0.0f));
    auto& observer2 = line2->AddComponent<CodeBase::Logic::Track::FinishLineCrossingObserver>();
    FinishCrowd::Attach(observer2, nullptr, {}, nullptr, 42);
    const auto first = line->GetComponentsInChildren<SpectatorLODGroup>(true);
    const auto second = line2->GetComponentsInChildren<SpectatorLODGroup>(true);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the first
    // one's size.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->GetTransform().EulerAngles(), second[i]->GetTransform().EulerAngles());
}

// A sound switch the test flips by hand. StatusChanged is not raised when `on` changes, so the
// crowd can notice the change only by asking IsEnabled.
struct Switch final : CodeBase::Services::Sound::IGameSoundReadOnly {
    bool on = true;
    Engine::Event<> changed;
    bool IsEnabled() const override { return on; }
    Engine::Event<>& StatusChanged() override { return changed; }
};

TEST(FinishCrowdSound, TheCheerIsHeardOnlyWhileTheSoundEffectsAreOn)
{
    // Declared before the world, so it is destroyed after it: the world's subsystem refers to this
    // audio system. No device is opened, so the test needs no sound hardware.
    Engine::AudioSystem audio{Engine::AudioSettings{.sampleRate = 8000, .openDevice = false}};
    Engine::World world;
    world.AddSubsystem(std::make_unique<Engine::AudioSubsystem>(world, audio));
    Engine::Object* line = world.CreateObject("FinishLineObserver");
    auto& observer = line->AddComponent<CodeBase::Logic::Track::FinishLineCrossingObserver>();
    Switch effects;
    FinishCrowd::Sounds sounds;
    // 8000 samples at 8000 Hz make one second of sound, which cannot run out between a cheer and
    // its check.
    sounds.cheer = Engine::AudioClip::Create("cheer", 1, 8000, std::vector<float>(8000, 0.3f));
    sounds.channel = &effects;
    FinishCrowd& crowd = FinishCrowd::Attach(observer, nullptr, sounds, nullptr, 1);
    world.Frame(Frame);
    // Looks at every source on the line, and as no ambience clip was given, one that plays must be
    // the cheer.
    auto playing = [line] {
        for (auto* source : line->GetComponents<Engine::AudioSource>())
            if (source->IsPlaying())
                return true;
        return false;
    };
    // The muted cheer goes first, while nothing has sounded yet; after an audible one the clip
    // could still be playing and spoil the check.
    effects.on = false;
    crowd.Cheer();
    EXPECT_FALSE(playing());
    effects.on = true;
    crowd.Cheer();
    EXPECT_TRUE(playing());
}

} // namespace
