#pragma once

#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIFwd.h"

namespace CodeBase::UI {

// A button of the home settings column. It listens to the toolkit button
// of its own object from Awake; a subclass says what a click does.
class SettingsButton : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { _click.Reset(); }

    void MovePosition(Engine::Vector2 position);
    void Show();
    void Hide();

    // What a click does (also for tests and the keyboard).
    virtual void OnButtonClick() = 0;

protected:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Button* _button = nullptr;

private:
    Engine::Subscription _click;
};

} // namespace CodeBase::UI
