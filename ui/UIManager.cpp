#include "ui/UIManager.h"

#include <stdexcept>

#include "core/AllServices.h"
#include "engine/base/Log.h"
#include "core/IPersistentProgressService.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "race/ScoreManager.h"
#include "race/WorldManager.h"
#include "ui/HomeScreenState.h"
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
    auto& home = SceneObject<HomeScreenState>(GetWorld(), "home screen (HomeScreenState)");
    auto& hud = SceneObject<InGameUI>(GetWorld(), "race HUD (InGameUI)");
    Engine::Transform* parent = home.GetTransform().Parent();
    _uiRoot = parent ? &parent->GetObject() : home.GetObject();

    CodeBase::Data::PlayerProgress& progress = _services->progressService.Progress();
    auto& localization = _services->localization;
    Engine::Handle<WorldManager> world = Engine::MakeHandle(GetComponent<WorldManager>());
    home.Construct(progress, localization, [world] {
        if (WorldManager* live = world.Get())
            live->StartRace(false, false);
    });
    hud.Construct(progress, localization, GetComponent<ScoreManager>(), &_services->raceCar);
    if (PlayerInputManager* input = GetComponent<PlayerInputManager>()) {
        if (SteeringWheelController* wheel = hud.SteeringWheel.Get()) {
            input->BindSteering(wheel);
            wheel->BindInputManager(input);
            wheel->SetControlsType(input->Controls());
        }
    }
    _homeScreen = &home;
    _inGameUi = &hud;
    if (!Find(std::type_index(typeid(HomeScreenState))))
        AddSceneScreen(home);
    if (!Find(std::type_index(typeid(InGameUI))))
        AddSceneScreen(hud);
    LocalizedLabels::Bind(*_uiRoot, localization);
}

void UIManager::AddScreen(std::type_index key, std::unique_ptr<CodeBase::UI::IScreenState> screen)
{
    CodeBase::UI::IScreenState* raw = screen.get();
    AddScreen(key, raw, std::move(screen));
}

void UIManager::AddScreen(
    std::type_index key, CodeBase::UI::IScreenState* screen, std::unique_ptr<CodeBase::UI::IScreenState> owned)
{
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

void UIManager::Enter(std::type_index key)
{
    const std::string name = CodeBase::Infrastructure::Services::AllServices::TypeName(key);
    CodeBase::UI::IScreenState* next = Find(key);
    if (!next)
        throw std::out_of_range("UIManager: no screen is registered as " + name);
    if (next == _current) {
        Engine::Log::Info("UI", "State " + name + " is already active");
        return;
    }
    // In the run's log, so a whole-game test sees which screen a player has.
    const auto scope = name.rfind("::");
    Engine::Log::Info("UI", "screen: " + (scope == std::string::npos ? name : name.substr(scope + 2)));
    Switch(next);
}

void UIManager::BackToPrevState()
{
    CodeBase::UI::IScreenState* back = _previous;
    if (!back || back == _current)
        return;
    Switch(back);
    // Only one step back: after a return nothing is remembered.
    _previous = nullptr;
}

void UIManager::Switch(CodeBase::UI::IScreenState* next)
{
    CodeBase::UI::IScreenState* left = _current;
    if (left)
        left->Exit();
    _previous = left;
    _current = next;
    _current->Enter();
}
