/*
 * Shows or hides the online button and forwards its clicks to the callback given in Construct,
 * which may be called again to replace both callback and subscription.
 */
#include "ui/OnlineRaceButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace CodeBase::Online {

void OnlineRaceButton::Construct(std::function<void()> openLobby, bool enabled)
{
    _openLobby = std::move(openLobby);
    _click.Reset();
    GetObject()->SetActive(enabled);
    if (auto* button = GetComponent<Engine::Button>())
        _click = button->OnClick().Subscribe([this] {
            if (_openLobby)
                _openLobby();
        });
}

void OnlineRaceButton::OnDestroy()
{
    _click.Reset();
}

} // namespace CodeBase::Online
