#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A clickable widget: OnClick is raised for a tap released over the button
// while it is interactable (see EventHandlers.h for what counts as a tap).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    // A click from code (keyboard, tests): raised only when interactable and active.
    void Press();

    void OnPointerClick(PointerEventData& data) override;

private:
    Event<> _onClick;
};

} // namespace Engine
