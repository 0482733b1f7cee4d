#pragma once

#include "platform/PlatformFwd.h"
#include "ui/SettingsButton.h"

namespace CodeBase::UI {

// The privacy button of the settings column: the privacy settings dialog
// where the consent regime asks for one, the privacy policy otherwise.
class PrivacyButton final : public SettingsButton {
public:
    // The service outlives the button.
    void Construct(Platform::IPrivacyService& privacy) { _privacy = &privacy; }

    void OnButtonClick() override;

private:
    Platform::IPrivacyService* _privacy = nullptr;
};

} // namespace CodeBase::UI
