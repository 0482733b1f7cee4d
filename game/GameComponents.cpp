#include "game/GameComponents.h"

#include "core/HapticWrapper.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/audio/EngineSoundSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "online/OnlineComponents.h"
#include "game/ColorManager.h"
#include "game/Curtain.h"
#include "game/GameBootstrapper.h"
#include "game/GameRunner.h"
#include "game/Managers.h"
#include "game/PrefabsManager.h"
#include "garage/GarageComponents.h"
#include "race/MusicPresenter.h"
#include "race/PlayerCarBinder.h"
#include "race/RaceCameraComponents.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "track/TrackComponents.h"
#include "trials/TrialComponents.h"
#include "trials/TrialScreenComponents.h"
#include "ui/MessageManager.h"
#include "ui/PlayerInputManager.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace CodeBase::Infrastructure {

void GameComponents::Register(Engine::ComponentRegistry& registry)
{
    // The UI toolkit's canvases, images, texts and widgets, for screen templates.
    Engine::UiComponents::Register(registry);
    // Track models, colliders and bodies, for the coin, checkpoint and cone
    // templates and the objects track parts embed.
    Logic::Track::RegisterTrackComponents(registry);
    // Trick gates and parked rivals, for the trials' stage parts.
    Trials::RegisterTrialComponents(registry);
    // The trials' briefing and result screens.
    Trials::RegisterTrialScreenComponents(registry);

    // Start-up and the gameplay scene root.
    registry.Register<GameBootstrapper>("GameBootstrapper");
    registry.Register<GameRunner>("GameRunner");
    registry.Register<Curtain>("Curtain");
    registry.Register<Managers>("Managers", [](Managers& managers, Engine::FieldReader& fields) {
        fields.ComponentRef("_playerCarBinder", managers._playerCarBinder);
    });
    registry.Register<PrefabsManager>("PrefabsManager", [](PrefabsManager& prefabs, Engine::FieldReader& fields) {
        fields.String("PlayerCar", prefabs.PlayerCar);
        fields.String("OpponentCar", prefabs.OpponentCar);
        fields.String("PlayerInfo", prefabs.PlayerInfo);
        fields.String("CoinPrefab", prefabs.CoinPrefab);
        fields.String("ConePrefab", prefabs.ConePrefab);
    });
    registry.Register<ColorManager>("ColorManager", [](ColorManager& colors, Engine::FieldReader& fields) {
        fields.Color("YELLOW_ORANGE", colors.YELLOW_ORANGE);
        fields.Color("YELLOW", colors.YELLOW);
        fields.Color("GREEN", colors.GREEN);
    });
    registry.Register<CodeBase::Services::Haptics::HapticWrapper>("HapticWrapper");

    // The scene managers of the race and the screens.
    registry.Register<WorldManager>("WorldManager",
        [](WorldManager& world, Engine::FieldReader& fields) { fields.ObjectRef("_root", world._root); });
    // The race camera: the rig, the director, the chase camera's settings and anchors.
    CodeBase::Race::RaceCameraComponents::Register(registry);
    registry.Register<ScoreManager>("ScoreManager");
    registry.Register<PlayerCarBinder>("PlayerCarBinder", [](PlayerCarBinder& binder, Engine::FieldReader& fields) {
        fields.ObjectRef("_cameraFollower", binder._cameraFollower);
    });
    registry.Register<MusicPresenter>("MusicPresenter");
    registry.Register<UIManager>("UIManager");
    registry.Register<MessageManager>("MessageManager");
    registry.Register<PlayerInputManager>("PlayerInputManager");
    // The screens' own components, for the screen templates.
    UI::RegisterUiComponents(registry);
    Garage::RegisterGarageComponents(registry);
    Online::RegisterOnlineComponents(registry);

    // Engine components that scenes and templates place.
    registry.Register<Engine::Camera>("Camera", [](Engine::Camera& camera, Engine::FieldReader& fields) {
        float fieldOfView = camera.FieldOfView();
        if (fields.Float("FieldOfView", fieldOfView))
            camera.SetFieldOfView(fieldOfView);
        float depth = camera.Depth();
        if (fields.Float("Depth", depth))
            camera.SetDepth(depth);
    });
    registry.Register<Engine::AudioSource>("AudioSource");
    registry.Register<Engine::EngineSound>("EngineSound", [](Engine::EngineSound& sound, Engine::FieldReader& fields) {
        std::string preset;
        if (!fields.String("Preset", preset))
            return;
        if (auto settings = Engine::EngineSoundSettings::Preset(preset))
            sound.SetSettings(*settings);
        else
            fields.Fail("Preset", "no engine sound of that name");
    });
}

} // namespace CodeBase::Infrastructure
