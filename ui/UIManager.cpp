/*
 * Switches the gameplay scene between screens and wires its interface to the game's services.
 * Construct sets up the scene's own screens, then the factory, the home widgets, the location
 * screens and finally the labels; it can run again, so many steps first check what exists.
 * _screens maps a type to its screen, _owned holds those whose ownership was handed over, and
 * _onDemand holds makers that have not yet produced one. Enter finds or makes the screen and
 * passes it to Switch, which exits _current, remembers it as _previous and enters the new one.
 */
#include "ui/UIManager.h"

#include <stdexcept>

#include "core/AllServices.h"
#include "engine/base/Log.h"
#include "core/IPersistentProgressService.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "core/HapticWrapper.h"
#include "core/IAssetProvider.h"
#include "engine/assets/AssetError.h"
#include "core/PlayerProgress.h"
#include "ui/CameraSettingsButton.h"
#include "ui/CoinsCounter.h"
#include "ui/HapticButton.h"
#include "ui/HomeScreenState.h"
#include "ui/IFxService.h"
#include "ui/IUIFactory.h"
#include "ui/LeaderboardButton.h"
#include "ui/LevelProgressMap.h"
#include "ui/LocationClaimButton.h"
#include "ui/LocationSwitchButton.h"
#include "ui/LocationSwitchState.h"
#include "ui/LocationUnlockScreen.h"
#include "ui/PlayerNameInput.h"
#include "ui/PlayerScores.h"
#include "ui/ScoresFeed.h"
#include "ui/SettingsButtonsGroup.h"
#include "ui/SoundSettingsToggle.h"
#include "ui/InGameUI.h"
#include "ui/LocalizedLabels.h"
#include "ui/PlayerInputManager.h"
#include "ui/SteeringWheelController.h"

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

void UIManager::Construct(const Dependencies& dependencies)
{
    _services = std::make_unique<const Dependencies>(dependencies);
    SetupSceneScreens();
}

namespace {
template <typename T> T& SceneObject(Engine::World& world, const char* what)
{
    T* found = world.FindObjectOfType<T>(true);
    if (!found)
        throw std::logic_error(std::string("UIManager: the gameplay scene has no ") + what
            + "; the screens cannot be set up without it");
    return *found;
}
} // namespace

void UIManager::SetupSceneScreens()
{
    using namespace CodeBase::UI;
    // Both are looked up before anything is wired, so a scene lacking either one throws with no
    // screen half set up.
    auto& home = SceneObject<HomeScreenState>(GetWorld(), "home screen (HomeScreenState)");
    auto& hud = SceneObject<InGameUI>(GetWorld(), "race HUD (InGameUI)");
    Engine::Transform* parent = home.GetTransform().Parent();
    // A home screen without a parent becomes the UI root itself, and whatever is made later hangs
    // under it.
    _uiRoot = parent ? &parent->GetObject() : home.GetObject();

    CodeBase::Data::PlayerProgress& progress = _services->progressService.Progress();
    auto& localization = _services->localization;
    // The callback holds a handle instead of a raw pointer and checks it on each start, so with no
    // live world manager it does nothing.
    Engine::Handle<WorldManager> world = Engine::MakeHandle(GetComponent<WorldManager>());
    home.Construct(progress, localization, [world] {
        if (WorldManager* live = world.Get())
            live->StartRace(false, false);
    });
    hud.Construct(progress, localization, GetComponent<ScoreManager>(), &_services->raceCar);
    // The two are bound to each other before the wheel receives the current controls type; if
    // either is absent the whole step is skipped.
    if (PlayerInputManager* input = GetComponent<PlayerInputManager>()) {
        if (SteeringWheelController* wheel = hud.SteeringWheel.Get()) {
            input->BindSteering(wheel);
            wheel->BindInputManager(input);
            wheel->SetControlsType(input->Controls());
        }
    }
    _homeScreen = &home;
    _inGameUi = &hud;
    // On a second Construct the type is already registered. Adding it again would throw if the
    // screen is shown, or wipe the step back if it is the remembered one.
    if (!Find(std::type_index(typeid(HomeScreenState))))
        AddSceneScreen(home);
    if (!Find(std::type_index(typeid(InGameUI))))
        AddSceneScreen(hud);

    // The factory parents what it builds to this root, so the call has to wait until _uiRoot is
    // set.
    _services->uiFactory.Initialize(*_uiRoot);
    hud.SetScoresFeed(&_services->scoresFeed);
    SetupHomeWidgets(home);
    SetupLocationScreens();
    // Comes last so that labels in the widgets and the unlock screen just made under the root are
    // bound too.
    LocalizedLabels::Bind(*_uiRoot, localization);
}

Engine::Object* UIManager::Instantiate(const char* path)
{
    if (!_services->assets) {
        Engine::Log::Warning("UI", std::string("No templates to build ") + path + " from; it is left out");
        return nullptr;
    }
    try {
        return _services->assets->Instantiate(path, _uiRoot);
    } catch (const Engine::AssetError& error) {
        // Content that cannot be built costs its screen, never the game.
        Engine::Log::Error("UI", std::string("Left out: ") + error.what());
        return nullptr;
    }
}

void UIManager::SetupHomeWidgets(CodeBase::UI::HomeScreenState& home)
{
    using namespace CodeBase::UI;
    CodeBase::Data::PlayerProgress& progress = _services->progressService.Progress();
    auto& localization = _services->localization;

    // Made once and kept across later set-ups. If the build fails the handle stays empty, so the
    // next Construct tries again.
    if (!_coinsCounter.Get()) {
        if (Engine::Object* object = Instantiate(CoinsCounterPath))
            _coinsCounter = Engine::MakeHandle(object->GetComponent<CoinsCounter>());
        if (CoinsCounter* coins = _coinsCounter.Get()) {
            coins->Construct(progress);
            coins->Hide();
        }
    }
    home.SetCoinsCounter(_coinsCounter.Get());
    if (CoinsCounter* coins = _coinsCounter.Get()) {
        if (!_fxRoot.Get()) {
            // The layer the coin burst flies in: the whole screen, its centre
            // the screen's.
            Engine::Object* fx = GetWorld().CreateObject("Fx", _uiRoot);
            auto& rect = fx->AddComponent<Engine::RectTransform>();
            rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect.SetSizeDelta({0.0f, 0.0f});
            _fxRoot = Engine::MakeHandle(fx);
        }
        // Runs on every set-up, not just when the layer is made, because a second Construct may
        // bring another fx service. Without a coins counter it is not reached.
        _services->fxService.Initialize(
            *_fxRoot.Get(), *coins, GetComponent<CodeBase::Services::Haptics::HapticWrapper>());
    }

    if (PlayerScores* scores = home.Scores.Get())
        scores->Construct(progress, localization);
    if (LevelProgressMap* map = home.LevelMap.Get()) {
        // An existing block 0 marks the map as built, so a second set-up does not construct it
        // again.
        if (!map->Block(0)) {
            // Copied out so that the lambda does not reach through _services, which a second
            // Construct replaces.
            auto* assets = _services->assets;
            map->Construct(progress, localization,
                [assets](std::string_view path, Engine::Object& parent) -> Engine::Object* {
                    try {
                        return assets ? assets->Instantiate(path, &parent) : nullptr;
                    } catch (const Engine::AssetError& error) {
                        Engine::Log::Error("UI", std::string("Level block left out: ") + error.what());
                        return nullptr;
                    }
                });
        }
    }
    if (PlayerNameInput* name = home.NameInput.Get(); name && _services->preferences)
        name->Construct(*_services->preferences);
    if (SettingsButtonsGroup* settings = home.Settings.Get()) {
        settings->Construct(_services->privacy);
        // The slots are held under a more general type, so each is cast to the class that takes
        // the service. An empty slot or one with another kind of button casts to null and is
        // skipped.
        for (auto* toggle : {settings->_soundFxButton.Get(), settings->_musicButton.Get()})
            if (auto* sound = dynamic_cast<SoundSettingsToggle*>(toggle))
                sound->Construct(_services->soundService);
        if (auto* haptic = dynamic_cast<HapticButton*>(settings->_hapticButton.Get()))
            haptic->Construct(GetComponent<CodeBase::Services::Haptics::HapticWrapper>());
        if (auto* leaderboard = dynamic_cast<LeaderboardButton*>(settings->_leaderboardButton.Get()))
            leaderboard->Construct(_services->social, *settings);
        if (auto* camera = dynamic_cast<CameraSettingsButton*>(settings->_cameraSettingsButton.Get()))
            camera->Construct(_services->uiFactory, *settings);
    }
    if (LocationSwitchButton* location = home.LocationButton.Get())
        location->Construct(*this, _services->gameLocation);
}

void UIManager::SetupLocationScreens()
{
    using namespace CodeBase::UI;
    if (!Find(std::type_index(typeid(LocationUnlockScreen)))) {
        Engine::Object* object = Instantiate(UnlockLocationScreenPath);
        // A template that fails to load leaves the type unregistered: entering it throws
        // out_of_range, and the next Construct tries again. One that loads without the component
        // throws at once.
        if (auto* unlock = object ? object->GetComponent<LocationUnlockScreen>() : nullptr) {
            unlock->Construct(_services->progressService.Progress().Location, _services->gameLocation, *this,
                _services->localization);
            if (LocationClaimButton* claim = unlock->_locationClaimButton.Get())
                claim->Construct(_services->adService, _services->gameLocation);
            AddSceneScreen(*unlock);
        } else if (object) {
            throw std::logic_error(std::string("UIManager: the template ") + UnlockLocationScreenPath
                + " has no LocationUnlockScreen");
        }
    }
    // This state is not looked up in the scene but created here, so the manager takes ownership of
    // it.
    if (!Find(std::type_index(typeid(LocationSwitchState))))
        AddScreen(std::make_unique<LocationSwitchState>(*this, _services->uiFactory, _services->gameLocation));
}

void UIManager::AddScreen(std::type_index key, std::unique_ptr<CodeBase::UI::IScreenState> screen)
{
    // Read before the move: within a single call the order of the arguments is not fixed, and the
    // pointer could already be gone.
    CodeBase::UI::IScreenState* raw = screen.get();
    AddScreen(key, raw, std::move(screen));
}

void UIManager::AddScreen(
    std::type_index key, CodeBase::UI::IScreenState* screen, std::unique_ptr<CodeBase::UI::IScreenState> owned)
{
    // Replacing may destroy the old screen when its _owned entry is overwritten or erased below,
    // so neither _current nor _previous may keep pointing at it. A shown screen is refused, before
    // anything changes; a remembered one is forgotten.
    auto found = _screens.find(key);
    if (found != _screens.end()) {
        if (found->second == _current)
            throw std::logic_error("UIManager: the screen shown cannot be replaced");
        if (found->second == _previous)
            _previous = nullptr;
    }
    _screens[key] = screen;
    if (owned)
        _owned[key] = std::move(owned);
    else
        _owned.erase(key);
}

CodeBase::UI::IScreenState* UIManager::Find(std::type_index key) const
{
    const auto found = _screens.find(key);
    return found == _screens.end() ? nullptr : found->second;
}

CodeBase::UI::IScreenState* UIManager::FindOrMake(std::type_index key)
{
    if (CodeBase::UI::IScreenState* found = Find(key))
        return found;
    const auto pending = _onDemand.find(key);
    if (pending == _onDemand.end())
        return nullptr;
    // Out of the list while it is made, so a maker asking for its own screen
    // finds none instead of making it twice.
    std::function<CodeBase::UI::IScreenState*()> make = std::move(pending->second);
    // The maker has to be moved out first, since erasing destroys the entry and invalidates the
    // iterator.
    _onDemand.erase(pending);
    CodeBase::UI::IScreenState* made = make();
    // A made screen is registered as not owned. After a null the maker goes back for the next
    // request; emplace leaves alone a newer maker registered for this type while it ran.
    if (made)
        AddScreen(key, made, nullptr);
    else
        _onDemand.emplace(key, std::move(make));
    return made;
}

void UIManager::Enter(std::type_index key)
{
    const std::string name = CodeBase::Infrastructure::Services::AllServices::TypeName(key);
    CodeBase::UI::IScreenState* next = FindOrMake(key);
    // Reached both for a type never registered and for one whose maker has just returned null.
    if (!next)
        throw std::out_of_range("UIManager: no screen is registered as " + name);
    if (next == _current) {
        Engine::Log::Info("UI", "State " + name + " is already active");
        return;
    }
    // In the run's log, so a whole-game test sees which screen a player has.
    const auto scope = name.rfind("::");
    // Cuts the namespaces: CodeBase::UI::InGameUI is logged as InGameUI, the 2 stepping over the
    // colons. A name without a scope is logged whole.
    Engine::Log::Info("UI", "screen: " + (scope == std::string::npos ? name : name.substr(scope + 2)));
    Switch(next);
}

void UIManager::BackToPrevState()
{
    CodeBase::UI::IScreenState* back = _previous;
    if (!back || back == _current)
        return;
    // Switch stores the screen being left as _previous. After home, then HUD, going back shows
    // home with the HUD remembered, and a second call would bounce to the HUD if that were not
    // cleared.
    Switch(back);
    // Only one step back: after a return nothing is remembered.
    _previous = nullptr;
}

void UIManager::Switch(CodeBase::UI::IScreenState* next)
{
    CodeBase::UI::IScreenState* left = _current;
    // Null for the first screen entered, which then leaves nothing to go back to. Exit runs while
    // _current is still the old screen; both pointers are updated before Enter, so the new screen
    // already sees itself as current.
    if (left)
        left->Exit();
    _previous = left;
    _current = next;
    _current->Enter();
}
