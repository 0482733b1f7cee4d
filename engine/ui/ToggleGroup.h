#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"

#include <vector>

namespace Engine {

// Toggles of which at most one is on (tabs, radio choices). With
// AllowSwitchOff false a toggle that is on cannot be tapped off.
class ToggleGroup final : public Component {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // For Toggle.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    bool _allowSwitchOff = false;
    std::vector<Handle<Component>> _toggles; // the Toggles
};

} // namespace Engine
