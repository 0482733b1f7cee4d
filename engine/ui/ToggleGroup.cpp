/*
 * Keeps handles to its toggles and, when one reports that it is on, turns the others off. Toggles
 * enter and leave through their own SetGroup and OnDestroy, and the group changes them only
 * through their public setters.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

void ToggleGroup::Register(Toggle& toggle)
{
    const Handle<Component> handle = toggle.GetHandle();
    if (std::find(_toggles.begin(), _toggles.end(), handle) == _toggles.end())
        _toggles.push_back(handle);
}

void ToggleGroup::Unregister(Toggle& toggle)
{
    const Handle<Component> handle = toggle.GetHandle();
    // Handles whose toggle is gone are swept out on the same pass.
    std::erase_if(_toggles, [&](const Handle<Component>& h) { return h == handle || !h; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    // Walks a copy, because a listener run by SetIsOn may add or remove toggles, which would
    // invalidate iterators into _toggles.
    for (const Handle<Component>& handle : std::vector<Handle<Component>>(_toggles)) {
        auto* other = dynamic_cast<Toggle*>(handle.Get());
        if (other == nullptr || other == &toggle || !other->IsOn())
            continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> result;
    // Registration order is kept, and "active" here means on; whether the component is enabled
    // isn't looked at.
    for (const Handle<Component>& handle : _toggles)
        if (auto* toggle = dynamic_cast<Toggle*>(handle.Get()); toggle && toggle->IsOn())
            result.push_back(toggle);
    return result;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool allowed = _allowSwitchOff;
    _allowSwitchOff = true;
    for (const Handle<Component>& handle : std::vector<Handle<Component>>(_toggles)) {
        if (auto* toggle = dynamic_cast<Toggle*>(handle.Get())) {
            if (notify)
                toggle->SetIsOn(false);
            else
                toggle->SetIsOnWithoutNotify(false);
        }
    }
    _allowSwitchOff = allowed;
}

} // namespace Engine
