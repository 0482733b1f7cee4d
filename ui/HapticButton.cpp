/*
 * Passes clicks to the haptic gate and redraws the icon from the gate's own state.
 */
#include "ui/HapticButton.h"

#include "core/HapticWrapper.h"
#include "engine/ui/Image.h"

namespace CodeBase::UI {

void HapticButton::Construct(Services::Haptics::HapticWrapper* haptic)
{
    _haptic = Engine::MakeHandle(haptic);
    UpdateIcon();
}

void HapticButton::Start()
{
    UpdateIcon();
}

void HapticButton::OnButtonClick()
{
    if (Services::Haptics::HapticWrapper* haptic = _haptic.Get())
        haptic->ChangeState();
    // Reads the state back instead of flipping a local flag, so the icon cannot drift from the
    // gate.
    UpdateIcon();
}

void HapticButton::UpdateIcon()
{
    const Services::Haptics::HapticWrapper* haptic = _haptic.Get();
    _isHapticActive = haptic && haptic->IsActive();
    if (Engine::Image* icon = _iconImage.Get())
        icon->SetSprite(_isHapticActive ? _enableStateSprite : _disableStateSprite);
}

} // namespace CodeBase::UI
