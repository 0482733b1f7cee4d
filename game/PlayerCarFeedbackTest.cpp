// The player's car presenter reaches the gameplay scene's managers.
#include "game/PlayerCarFeedback.h"

#include <gtest/gtest.h>

#include "cars/CarObjectBuilder.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "game/Managers.h"
#include "track/TrackLayers.h"

namespace {

using namespace CodeBase;

TEST(PlayerCarFeedback, HooksReachTheScoreKeeperAndTheCameraDirectorOfTheScene)
{
    Engine::World world;
    CodeBase::Logic::Track::TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
    Engine::Object* root = world.CreateObject("Managers");
    auto& score = root->AddComponent<ScoreManager>();
    auto& camera = root->AddComponent<CameraManager>();
    CodeBase::Testing::InMemoryProgressService progress;
    score.Construct(progress);
    score.Init();
    // The feedback asks Managers for the score keeper and the camera at each call, so they must be
    // published before the first hook runs.
    Managers::Publish(*root);

    Cars::Core::CarObjectOptions options;
    Cars::Core::CarController& car = Cars::Core::CarObjectBuilder::Build(world, nullptr, options);
    auto presenter = Infrastructure::PlayerCarFeedback::Presenter(car);
    presenter->OnDriftScored(1.0f, 0.0f);
    EXPECT_GT(score.RaceScores(), 0.0f);
    // A fall goes through BlendToFallCamera to ToDeadVCAM, and a landing through
    // BlendToFinishLandingCamera to ToFinishLandingVCAM; the view's name shows which was reached.
    presenter->OnFellInRace();
    EXPECT_EQ(camera.CurrentView(), "Dead");
    presenter->OnFinishPlatformLanded();
    EXPECT_EQ(camera.CurrentView(), "FinishLanding");

    // Without the scene's managers every hook is a no-op.
    world.Destroy(root);
    // The presenter outlives the managers. A frame runs first so that the removal is complete, and
    // the calls after it pass simply by not touching a missing manager.
    world.RunFrames(1);
    presenter->OnDriftScored(1.0f, 0.0f);
    presenter->OnFeverStarted();
    presenter->OnFellInRace();
}

} // namespace
