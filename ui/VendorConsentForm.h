#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "sdk/consent/ConsentFwd.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The consent platform's own form (its consent form and its privacy-options
// form), drawn where the vendor shows it: over every screen while the
// platform waits for the player's answer. Accept all or reject all; the
// platform stores the answer in its consent strings. The object lives for
// the whole run (kept across scenes); `_screen` is active only while a form
// waits.
class VendorConsentForm final : public Engine::Component {
public:
    // Authored parts.
    Engine::Handle<Engine::Object> _screen;
    Engine::Handle<Engine::Text> _titleLabel;
    Engine::Handle<SimpleButton> _acceptButton;
    Engine::Handle<SimpleButton> _rejectButton;

    // Both outlive the form. Before Construct it stays hidden.
    void Construct(Sdk::Consent::ConsentPlatform& platform, Services::Localization::ILocalizationService& localization);

    void Update() override;

private:
    void Answer(bool accept);

    Sdk::Consent::ConsentPlatform* _platform = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    bool _shown = false;
};

} // namespace CodeBase::UI
