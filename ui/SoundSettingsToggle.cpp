#include "ui/SoundSettingsToggle.h"

#include "core/IGameSound.h"
#include "core/ISoundService.h"
#include "engine/ui/Image.h"

namespace CodeBase::UI {

void SoundSettingsToggle::Construct(Services::Sound::ISoundService& soundService)
{
    _gameSound = &soundService.GetGameSound(_soundType);
    UpdateIcon();
}

void SoundSettingsToggle::OnButtonClick()
{
    if (!_gameSound)
        return;
    if (_gameSound->IsEnabled())
        _gameSound->Disable();
    else
        _gameSound->Enable();
    UpdateIcon();
}

void SoundSettingsToggle::UpdateIcon()
{
    // Read back from the channel rather than flipped here, so the icon can
    // never drift from what is actually playing.
    _showsEnabled = _gameSound && _gameSound->IsEnabled();
    if (Engine::Image* icon = _iconImage.Get())
        icon->SetSprite(_showsEnabled ? _enableStateSprite : _disableStateSprite);
}

} // namespace CodeBase::UI
