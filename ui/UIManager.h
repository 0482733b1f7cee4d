#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/CoreFwd.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"
#include "ui/IScreenState.h"
#include "ui/UIFwd.h"
#include "engine/scene/Object.h"
#include "ui/CoinsCounter.h"

namespace CodeBase::Infrastructure::Factory {
class IGameFactory;
}
namespace CodeBase::Online {
class IAccountService;
class IOnlineGateService;
} // namespace CodeBase::Online
namespace CodeBase::Trials {
class ITrialsService;
}

// The screen manager of the gameplay scene, reached through Managers::UI.
// Screens are registered once by type and entered by type; entering a
// screen exits the one shown, which is remembered for one step back (one
// step only: after BackToPrevState nothing is remembered). Entering the
// screen already shown only logs; entering a type never registered is a
// programming error (std::out_of_range).
//
// The gameplay scene's root hands it every service its screens use, all at
// once, when it wires the scene (Construct). The home screen and the race
// HUD are objects of the scene (searched for inactive ones included; a scene
// without them is an authoring error, std::logic_error naming what is
// missing); Construct hands them their services, binds every localised
// label under the UI root and gives the steering control to the input
// manager beside this one. It also makes the coins counter over the screens,
// the location unlock screen and the location switch, and constructs the
// home screen's widgets (score block, level map, name input, settings menu,
// location button). Before Construct no screen is registered.
class UIManager : public Engine::Component {
public:
    // What the screens use. All of it outlives the scene.
    struct Dependencies {
        CodeBase::Infrastructure::Factory::IGameFactory& gameFactory;
        CodeBase::Race::IGameProgressService& gameProgress;
        CodeBase::Platform::IPrivacyService& privacy;
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService;
        CodeBase::Infrastructure::States::IGameStateMachine& stateMachine;
        CodeBase::Platform::IAdService& adService;
        CodeBase::Services::Sound::ISoundService& soundService;
        CodeBase::UI::IUIFactory& uiFactory;
        CodeBase::UI::ScoresFeed& scoresFeed;
        CodeBase::Logic::Track::IGameLocationService& gameLocation;
        CodeBase::Platform::ISocialPlatformService& social;
        CodeBase::UI::IFxService& fxService;
        const CodeBase::Services::StaticData::IStaticDataService& staticData;
        CodeBase::Online::IOnlineGateService& onlineGate;
        CodeBase::Online::IAccountService& account;
        CodeBase::Trials::ITrialsService& trials;
        CodeBase::Race::IRaceCarService& raceCar;
        CodeBase::Services::Localization::ILocalizationService& localization;
        // Where the player's name is stored; without it a name lasts a run.
        Engine::IPreferenceStore* preferences = nullptr;
        // The templates of the screens made here (coins counter, unlock
        // screen, level blocks); without them those screens are left out.
        CodeBase::Infrastructure::AssetManagement::IAssetProvider* assets = nullptr;
    };

    static constexpr const char* CoinsCounterPath = "UI/CoinsCounter";
    static constexpr const char* UnlockLocationScreenPath = "UI/Screen/UnlockLocationScreen";

    UIManager();
    ~UIManager() override;

    // Keeps the services and registers the screens. A second call replaces
    // the services and keeps the screens already registered.
    void Construct(const Dependencies& dependencies);

    // Adds a screen under its type; a second screen of a type replaces the
    // first unless that one is shown (std::logic_error).
    template <typename TScreen> void AddScreen(std::unique_ptr<TScreen> screen)
    {
        AddScreen(std::type_index(typeid(TScreen)), std::unique_ptr<CodeBase::UI::IScreenState>(std::move(screen)));
    }
    // The same for a screen that is a component of the scene (not owned).
    template <typename TScreen> void AddSceneScreen(TScreen& screen)
    {
        AddScreen(std::type_index(typeid(TScreen)), &screen, nullptr);
    }

    // A screen of the scene made the first time it is entered or asked for
    // (Screen): the garage is most of the scene's interface, and a session
    // that only races should not build it. make returns the screen, or null
    // when it cannot be made (then it is asked for again next time).
    template <typename TScreen> void AddSceneScreenOnDemand(std::function<TScreen*()> make)
    {
        _onDemand[std::type_index(typeid(TScreen))] = [make = std::move(make)]() -> CodeBase::UI::IScreenState* {
            return make();
        };
    }
    // Whether a screen of the type is registered, made or still to be made.
    template <typename TScreen> bool HasScreen() const
    {
        const std::type_index key(typeid(TScreen));
        return Find(key) || _onDemand.contains(key);
    }

    // The race HUD, for the race and the player's car (null before Construct).
    CodeBase::UI::InGameUI* InGameUi() const { return _inGameUi; }
    CodeBase::UI::HomeScreenState* HomeScreen() const { return _homeScreen; }
    // The coin balance over the screens (null until made).
    CodeBase::UI::CoinsCounter* Coins() const { return _coinsCounter.Get(); }
    // The object every screen hangs under (the home screen's parent).
    Engine::Object* UiRoot() const { return _uiRoot; }
    // Makes a screen registered on demand.
    template <typename TScreen> TScreen* Screen()
    {
        return static_cast<TScreen*>(FindOrMake(std::type_index(typeid(TScreen))));
    }

    template <typename TScreen> void Enter() { Enter(std::type_index(typeid(TScreen))); }
    void BackToPrevState();
    template <typename TScreen> bool IsShown() const
    {
        return _current && _current == Find(std::type_index(typeid(TScreen)));
    }
    CodeBase::UI::IScreenState* CurrentScreen() const { return _current; }

private:
    void AddScreen(std::type_index key, std::unique_ptr<CodeBase::UI::IScreenState> screen);
    void AddScreen(std::type_index key, CodeBase::UI::IScreenState* screen,
        std::unique_ptr<CodeBase::UI::IScreenState> owned);
    void SetupSceneScreens();
    void SetupHomeWidgets(CodeBase::UI::HomeScreenState& home);
    void SetupLocationScreens();
    Engine::Object* Instantiate(const char* path);
    CodeBase::UI::IScreenState* Find(std::type_index key) const;
    CodeBase::UI::IScreenState* FindOrMake(std::type_index key);
    void Enter(std::type_index key);
    void Switch(CodeBase::UI::IScreenState* next);

    std::unique_ptr<const Dependencies> _services;
    std::unordered_map<std::type_index, CodeBase::UI::IScreenState*> _screens;
    std::unordered_map<std::type_index, std::unique_ptr<CodeBase::UI::IScreenState>> _owned;
    std::unordered_map<std::type_index, std::function<CodeBase::UI::IScreenState*()>> _onDemand;
    CodeBase::UI::HomeScreenState* _homeScreen = nullptr;
    CodeBase::UI::InGameUI* _inGameUi = nullptr;
    Engine::Object* _uiRoot = nullptr;
    Engine::Handle<CodeBase::UI::CoinsCounter> _coinsCounter;
    Engine::Handle<Engine::Object> _fxRoot;
    CodeBase::UI::IScreenState* _current = nullptr;
    CodeBase::UI::IScreenState* _previous = nullptr;
};
