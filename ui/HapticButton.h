#pragma once

#include "core/CoreFwd.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "ui/SettingsButton.h"
#include "core/HapticWrapper.h"
#include "engine/ui/Image.h"

namespace CodeBase::UI {

// The haptics switch of the settings column: a click flips and stores the
// switch of the scene's haptic gate; the icon shows it.
class HapticButton final : public SettingsButton {
public:
    Engine::SpritePtr _enableStateSprite;
    Engine::SpritePtr _disableStateSprite;
    Engine::Handle<Engine::Image> _iconImage;

    // The gameplay scene's haptic gate; without it the button shows "off"
    // and a click does nothing.
    void Construct(Services::Haptics::HapticWrapper* haptic);

    void Start() override;
    void OnButtonClick() override;
    bool ShowsEnabled() const { return _isHapticActive; }

private:
    void UpdateIcon();

    Engine::Handle<Services::Haptics::HapticWrapper> _haptic;
    bool _isHapticActive = false;
};

} // namespace CodeBase::UI
