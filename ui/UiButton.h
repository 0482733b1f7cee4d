#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// The base of the screens' buttons: a subclass says what a click does. It
// listens to the toolkit button of its own object exactly once, whether
// FetchComponents runs first from Awake or from a subclass's Construct.
class UiButton : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { _click.Reset(); }

protected:
    void FetchComponents();
    void ActivateButton();
    void DisableButton();
    virtual void OnButtonClick() = 0;
    virtual void OnAwake() { }
    Engine::Button* ButtonOf() const { return _button; }

private:
    Engine::Button* _button = nullptr;
    Engine::Subscription _click;
};

} // namespace CodeBase::UI
