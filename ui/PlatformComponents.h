#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::UI {

// The platform services' screens in templates: the consent dialogs, the
// local ad network's rewarded-video player and the vendors' own forms
// (VendorConsentForm, ReviewCard, LeaderboardView: a "_screen" object and
// their buttons), with their authored fields:
//
//   { "type": "GdprConsentDialog", "_background": {...Image}, "_content": {...RectTransform},
//     "_contentDisplayingPosition": 30, "_gdprAdsConsent": {...ConsentItem},
//     "_generalConsent": {...ConsentItem}, "_confirmButton": {...SimpleButton} }
//   { "type": "ConsentItem", "_toggle": {...ConsentToggle}, "_descriptionLabel": {...Text} }
//   { "type": "ConsentToggle", "_background": {...Image}, "_handle": {...RectTransform},
//     "_onColor": "#45C76B", "_offColor": "#B3BACC", "_handleOffset": 32 }
// (GeneralConsentDialog and PrivacySettingsDialog take the fields they hold.)
//   { "type": "RewardedVideoOverlay", "_screen": {"ref": "Screen"}, "_progressFill": {...Image},
//     "_countdownLabel": {...Text}, "_placementLabel": {...Text}, "_spinner": {...RectTransform},
//     "_closeButton": {...SimpleButton}, "_spinDegreesPerSecond": 240 }
// Called by RegisterUiComponents.
void RegisterPlatformComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::UI
