/*
 * Connects a race replay to the running game by filling a set of callbacks and handing it over.
 * Wire first prepares the UI factory and the replay screen, then sets up the callbacks, and passes
 * them to the replay in one piece at the end. From then on the replay drives control: it calls a
 * callback, which finds the manager it needs and forwards the request. The UI factory is the
 * exception, as it is held by reference and must outlive the callbacks.
 */
#include "game/ReplaySceneWiring.h"

#include <memory>

#include "cars/CarController.h"
#include "core/IAssetProvider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/Managers.h"
#include "race/RaceReplay.h"
#include "race/ReplayScene.h"
#include "track/Checkpoint.h"
#include "track/DriftZone.h"
#include "track/DriftZoneGate.h"
#include "track/TrackCoin.h"
#include "ui/InGameUI.h"
#include "ui/RaceReplayScreen.h"
#include "ui/SteeringWheelReplayActor.h"
#include "ui/UIFactory.h"

namespace CodeBase::Infrastructure {

namespace {

// Gives null as soon as the UI manager, the HUD or the wheel is absent, so the callbacks need a
// single check.
UI::SteeringWheelController* HudWheel()
{
    UIManager* ui = Managers::UI();
    UI::InGameUI* hud = ui ? ui->InGameUi() : nullptr;
    return hud ? hud->SteeringWheel.Get() : nullptr;
}

// Everything of the track that the race used up, back as it was at the start.
void RestoreTrack(Engine::Object& root)
{
    for (auto* zone : root.GetComponentsInChildren<Logic::Track::DriftZone>(false))
        zone->ResetProgress();
    for (auto* checkpoint : root.GetComponentsInChildren<Logic::Track::Checkpoint>(false))
        checkpoint->ResetState();
    for (auto* gate : root.GetComponentsInChildren<Logic::Track::DriftZoneGate>(false))
        gate->ResetState();
    // Coins are searched with true, unlike the rest, to take in inactive objects: a collected coin
    // is switched off and would otherwise be passed over.
    for (auto* coin : root.GetComponentsInChildren<Logic::Track::TrackCoin>(true))
        coin->Display();
}

} // namespace

void ReplaySceneWiring::Wire(
    Race::RaceReplay& replay, UIManager& ui, UI::UIFactory& uiFactory, UI::ScoresFeed* scoresFeed)
{
    if (Engine::Object* root = ui.UiRoot())
        uiFactory.Initialize(*root);
    // Added only if there is none yet, so wiring again keeps the first screen, along with the HUD
    // and scores feed it was made with.
    if (!ui.Screen<UI::RaceReplayScreen>())
        ui.AddScreen(std::make_unique<UI::RaceReplayScreen>(ui.InGameUi(), scoresFeed));

    Race::ReplayScene scene;
    // Prefers the parent of the world's root, so that the search also reaches objects beside the
    // world; a root without a parent is used itself.
    scene.searchRoot = []() -> Engine::Object* {
        WorldManager* world = Managers::World();
        Engine::Object* root = world ? world->Root() : nullptr;
        Engine::Transform* parent = root ? root->GetTransform().Parent() : nullptr;
        return parent ? &parent->GetObject() : root;
    };
    scene.steeringWheel = []() -> Race::IReplayable* {
        UI::SteeringWheelController* wheel = HudWheel();
        if (!wheel)
            return nullptr;
        // The actor is added to the wheel on first use and found again later, so repeated calls do
        // not pile up components.
        auto* actor = wheel->GetObject()->GetComponent<UI::SteeringWheelReplayActor>();
        if (!actor)
            actor = &wheel->GetObject()->AddComponent<UI::SteeringWheelReplayActor>();
        WorldManager* world = Managers::World();
        // Set on every call, because the actor outlasts this call and the player's car may have
        // changed since the last one.
        actor->SetCar(world ? world->PlayerCar() : nullptr);
        return actor;
    };
    scene.createControl = [&uiFactory](Race::IRaceReplay& raceReplay) {
        return uiFactory.CreateReplayControl(raceReplay);
    };
    scene.enterReplayScreen = [] {
        if (UIManager* live = Managers::UI())
            live->Enter<UI::RaceReplayScreen>();
    };
    scene.leaveReplayScreen = [] {
        if (UIManager* live = Managers::UI())
            live->BackToPrevState();
    };
    scene.touchInput = [](bool enabled) {
        if (PlayerInputManager* input = Managers::Input())
            input->SetEnabled(enabled);
    };
    scene.toStartCamera = [] {
        if (CameraManager* camera = Managers::Cam())
            camera->ToStartVcam();
    };
    scene.toRaceCamera = [](float blend) {
        if (CameraManager* camera = Managers::Cam())
            camera->ToRaceVcam(blend);
    };
    scene.toDeadCamera = [](float blend) {
        if (CameraManager* camera = Managers::Cam())
            camera->ToDeadVCAM(blend);
    };
    scene.chaseDamping = [](bool damping) {
        if (CameraManager* camera = Managers::Cam())
            camera->SetupRaceCamTransposer(damping);
    };
    // Does nothing unless the camera, the world and its track all exist. The camera is placed
    // beyond the finish along z and aimed at the car's destination, or at the finish itself when
    // there is no car.
    scene.toFinishCamera = [] {
        CameraManager* camera = Managers::Cam();
        WorldManager* world = Managers::World();
        if (!camera || !world || !world->Track())
            return;
        const Engine::Vector3 finish = world->Track()->FinishPosition();
        const Cars::Core::CarController* car = world->PlayerCar();
        camera->ToFinishVCAM(finish + Engine::Vector3(0.0f, 0.0f, WorldManager::FinishCameraAhead),
            car ? car->GetCarDestination() : finish);
    };
    scene.finishSlowMotion = [] {
        if (WorldManager* world = Managers::World())
            world->Fx().FinishSlowMotion();
    };
    scene.hideSteeringWheel = [] {
        if (UI::SteeringWheelController* wheel = HudWheel())
            wheel->Hide();
    };
    // Without a score manager the race counts as not won.
    scene.isWin = [] {
        const ScoreManager* score = Managers::Score();
        return score && score->IsWin;
    };
    scene.enableScoreReplayMode = [] {
        if (ScoreManager* score = Managers::Score())
            score->EnableReplayMode();
    };
    // Starts from the world's own root, not from its parent as the actor search does, so only what
    // lies under the world is reset.
    scene.restoreTrack = [] {
        WorldManager* world = Managers::World();
        if (Engine::Object* root = world ? world->Root() : nullptr)
            RestoreTrack(*root);
    };
    replay.SetScene(std::move(scene));
}

} // namespace CodeBase::Infrastructure
