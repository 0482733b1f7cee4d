#pragma once

#include "core/CoreFwd.h"
#include "core/GameSoundType.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "ui/SettingsButton.h"
#include "engine/ui/Image.h"

namespace CodeBase::UI {

// The sound effects or the music switch of the settings column (which one
// is authored per toggle). A click flips the channel, which stores its own
// switch; the icon shows the channel as it stands.
class SoundSettingsToggle final : public SettingsButton {
public:
    Engine::SpritePtr _enableStateSprite;
    Engine::SpritePtr _disableStateSprite;
    Engine::Handle<Engine::Image> _iconImage;
    Services::Sound::GameSoundType _soundType = Services::Sound::GameSoundType::SoundFx;

    // The service outlives the toggle.
    void Construct(Services::Sound::ISoundService& soundService);

    void OnButtonClick() override;
    bool ShowsEnabled() const { return _showsEnabled; }

private:
    void UpdateIcon();

    Services::Sound::IGameSound* _gameSound = nullptr;
    bool _showsEnabled = false;
};

} // namespace CodeBase::UI
