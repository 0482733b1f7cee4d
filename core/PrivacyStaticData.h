#pragma once

#include <string>

namespace CodeBase::StaticData {

// Authored at "StaticData/Privacy/Settings": consent dialog templates (by
// resource path) and their texts.
struct PrivacyStaticData {
    std::string GdprConsentDialogPrefab;
    std::string GeneralConsentDialogPrefab;
    std::string PrivacySettingsDialogPrefab;
    std::string GeneralDescription;
    std::string GdprDescription;
};

} // namespace CodeBase::StaticData
