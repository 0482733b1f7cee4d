#include "ui/UIManager.h"

#include <stdexcept>

#include "core/AllServices.h"
#include "engine/base/Log.h"
#include "ui/HomeScreenState.h"

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

void UIManager::Construct(const Dependencies& dependencies)
{
    _services = std::make_unique<const Dependencies>(dependencies);
    if (!Screen<CodeBase::UI::HomeScreenState>())
        AddScreen(std::make_unique<CodeBase::UI::HomeScreenState>());
}

void UIManager::AddScreen(std::type_index key, std::unique_ptr<CodeBase::UI::IScreenState> screen)
{
    auto found = _screens.find(key);
    if (found != _screens.end()) {
        if (found->second.get() == _current)
            throw std::logic_error("UIManager: the screen shown cannot be replaced");
        if (found->second.get() == _previous)
            _previous = nullptr;
        found->second = std::move(screen);
        return;
    }
    _screens.emplace(key, std::move(screen));
}

CodeBase::UI::IScreenState* UIManager::Find(std::type_index key) const
{
    const auto found = _screens.find(key);
    return found == _screens.end() ? nullptr : found->second.get();
}

void UIManager::Enter(std::type_index key)
{
    const std::string name = CodeBase::Infrastructure::Services::AllServices::TypeName(key);
    CodeBase::UI::IScreenState* next = Find(key);
    if (!next) {
        Engine::Log::Error("UI", "Screen " + name + " is not available; the current screen stays");
        return;
    }
    if (next == _current) {
        Engine::Log::Info("UI", "State " + name + " is already active");
        return;
    }
    Switch(next);
}

void UIManager::BackToPrevState()
{
    if (_previous && _previous != _current)
        Switch(_previous);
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
