/*
 * Looks up the button's own components in Awake and passes toolkit clicks on to the subclass's
 * OnButtonClick.
 */
#include "ui/SettingsButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

void SettingsButton::Awake()
{
    _rectTransform = GetComponent<Engine::RectTransform>();
    _button = GetComponent<Engine::Button>();
    // The Active check keeps a repeated Awake from subscribing twice, which would run each click
    // twice.
    if (_button && !_click.Active())
        _click = _button->OnClick().Subscribe([this] { OnButtonClick(); });
}

void SettingsButton::MovePosition(Engine::Vector2 position)
{
    if (_rectTransform)
        _rectTransform->SetAnchoredPosition(position);
}

void SettingsButton::Show()
{
    GetObject()->SetActive(true);
}

void SettingsButton::Hide()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::UI
