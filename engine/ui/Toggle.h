#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

// An on/off switch: a tap flips it (a toggle of a group that allows no
// "all off" stays on when tapped while on). Its graphic (the check mark) is
// shown while on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnUiEnable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Event<bool> _onValueChanged;
    Handle<Graphic> _graphic;
    Handle<ToggleGroup> _group;
};

} // namespace Engine
