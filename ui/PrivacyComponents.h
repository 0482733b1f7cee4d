#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::UI {

// The consent dialogs' components in templates, with their authored fields:
//
//   { "type": "GdprConsentDialog", "_background": {...Image}, "_content": {...RectTransform},
//     "_contentDisplayingPosition": 30, "_gdprAdsConsent": {...ConsentItem},
//     "_generalConsent": {...ConsentItem}, "_confirmButton": {...SimpleButton} }
//   { "type": "ConsentItem", "_toggle": {...ConsentToggle}, "_descriptionLabel": {...Text} }
//   { "type": "ConsentToggle", "_background": {...Image}, "_handle": {...RectTransform},
//     "_onColor": "#45C76B", "_offColor": "#B3BACC", "_handleOffset": 32 }
// (GeneralConsentDialog and PrivacySettingsDialog take the fields they hold.)
// Called by RegisterUiComponents.
void RegisterPrivacyComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::UI
