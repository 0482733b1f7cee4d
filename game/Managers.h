#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/HapticWrapper.h"
#include "core/ICoroutineRunner.h"
#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ColorManager.h"
#include "game/PrefabsManager.h"
#include "race/CameraManager.h"
#include "race/PlayerCarBinder.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "track/TrackFwd.h"
#include "ui/MessageManager.h"
#include "ui/PlayerInputManager.h"
#include "ui/UIFwd.h"
#include "ui/UIManager.h"

// The gameplay scene's composition root, on the scene's root object beside
// the scene managers it publishes. When it is created (and only when the
// start-up object exists, so a scene opened on its own does nothing) it
// publishes its siblings, fetches the services, builds the track factory and
// the score feed, hands every sibling its services and wires sound, music
// and replay to the race world's events. When it starts, it enters the game
// loop. It is also the routine runner of the scene (the track factory's).
//
// The accessors are null until a gameplay scene root has published its
// siblings, and turn null again if that scene's objects are destroyed.
class Managers : public Engine::Component, public CodeBase::Infrastructure::ICoroutineRunner {
public:
    static CodeBase::Services::Haptics::HapticWrapper* Haptic() { return _hapticWrapper.Get(); }
    static MessageManager* Messages() { return _messages.Get(); }
    static UIManager* UI() { return _uiManager.Get(); }
    static ScoreManager* Score() { return _scoreManager.Get(); }
    static PlayerInputManager* Input() { return _inputManager.Get(); }
    static CameraManager* Cam() { return _cameraManager.Get(); }
    static WorldManager* World() { return _worldManager.Get(); }
    static PrefabsManager* Prefabs() { return _prefabsManager.Get(); }
    static ColorManager* Colors() { return _colorManager.Get(); }
    // The wired scene root itself (its routines run the scene's hand-overs).
    static Managers* Root();

    // Publishes the scene managers that are components of `root`, in the
    // order haptics, text pop-ups, screens, score, input, camera, race world,
    // templates, colours. (The root does this itself when created.)
    static void Publish(Engine::Object& root);

    Managers();
    ~Managers() override;

    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override
    {
        return _routines.Start(std::move(routine));
    }
    void StopCoroutine(const Engine::RoutineHandle& handle) override { _routines.Stop(handle); }

    // Whether the root found a start-up object and wired the scene.
    bool IsWired() const { return _wired; }
    CodeBase::UI::ScoresFeed* ScoresFeed() const { return _scoresFeed.get(); }
    CodeBase::Logic::Track::TrackFactory* TrackFactory() const { return _trackFactory.get(); }

    // Authored: the scene's binder of the player's car.
    Engine::Handle<PlayerCarBinder> _playerCarBinder;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsReady() const;
    void Wire();

    static inline Engine::Handle<CodeBase::Services::Haptics::HapticWrapper> _hapticWrapper;
    static inline Engine::Handle<MessageManager> _messages;
    static inline Engine::Handle<UIManager> _uiManager;
    static inline Engine::Handle<ScoreManager> _scoreManager;
    static inline Engine::Handle<PlayerInputManager> _inputManager;
    static inline Engine::Handle<CameraManager> _cameraManager;
    static inline Engine::Handle<WorldManager> _worldManager;
    static inline Engine::Handle<PrefabsManager> _prefabsManager;
    static inline Engine::Handle<ColorManager> _colorManager;

    CodeBase::Infrastructure::States::IGameStateMachine* _stateMachine = nullptr;
    std::unique_ptr<CodeBase::Logic::Track::TrackFeatureServices> _trackFeatureServices;
    std::unique_ptr<CodeBase::Logic::Track::TrackPartFeatures> _trackFeatures; // outlives the library
    std::unique_ptr<CodeBase::Logic::Track::TrackPartLibrary> _trackParts;
    std::unique_ptr<CodeBase::Logic::Track::EnvironmentLibrary> _environments;
    std::unique_ptr<CodeBase::Logic::Track::TrackFactory> _trackFactory;
    std::unique_ptr<CodeBase::UI::ScoresFeed> _scoresFeed;
    Engine::SubscriptionBag _wiring;
    Engine::RoutineRunner _routines{*this};
    bool _wired = false;
};
