/*
 * Connects the type names used in templates to the component classes of the platform screens. Each
 * registration pairs a type name with a lambda that reads the authored fields from a FieldReader
 * into the component's members. The three consent dialogs share ReadDialog for the fields of their
 * common base and then read their own. The quoted field names are the keys templates are written
 * with, so renaming one means changing the templates too, while a C++ member can be renamed
 * without touching them.
 */
#include "ui/PlatformComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ConsentItem.h"
#include "ui/GdprConsentDialog.h"
#include "ui/GeneralConsentDialog.h"
#include "ui/PrivacySettingsDialog.h"
#include "ui/LeaderboardView.h"
#include "ui/ReviewCard.h"
#include "ui/RewardedVideoOverlay.h"
#include "ui/VendorConsentForm.h"
#include "ui/SimpleButton.h"
#include "ui/Toggle.h"

namespace CodeBase::UI {

namespace {
// Takes the base class by reference, so each of the three dialogs can pass itself; a field added
// to ConsentDialog needs reading only here to reach them all.
void ReadDialog(ConsentDialog& dialog, Engine::FieldReader& f)
{
    f.Float("_contentDisplayingPosition", dialog._contentDisplayingPosition);
    f.ComponentRef("_background", dialog._background);
    f.ComponentRef("_content", dialog._content);
}
} // namespace

void RegisterPlatformComponents(Engine::ComponentRegistry& registry)
{
    // The two names differ: templates say ConsentToggle, while the class is Toggle.
    registry.Register<Toggle>("ConsentToggle", [](Toggle& toggle, Engine::FieldReader& f) {
        f.ComponentRef("_background", toggle._background);
        f.ComponentRef("_handle", toggle._handle);
        f.Color("_onColor", toggle._onColor);
        f.Color("_offColor", toggle._offColor);
        f.Float("_handleOffset", toggle._handleOffset);
    });
    registry.Register<ConsentItem>("ConsentItem", [](ConsentItem& item, Engine::FieldReader& f) {
        f.ComponentRef("_toggle", item._toggle);
        f.ComponentRef("_descriptionLabel", item._descriptionLabel);
    });
    registry.Register<GdprConsentDialog>("GdprConsentDialog", [](GdprConsentDialog& dialog, Engine::FieldReader& f) {
        ReadDialog(dialog, f);
        f.ComponentRef("_gdprAdsConsent", dialog._gdprAdsConsent);
        f.ComponentRef("_generalConsent", dialog._generalConsent);
        f.ComponentRef("_confirmButton", dialog._confirmButton);
    });
    // There is no switch to read here: beyond the shared fields this dialog takes only its confirm
    // button.
    registry.Register<GeneralConsentDialog>(
        "GeneralConsentDialog", [](GeneralConsentDialog& dialog, Engine::FieldReader& f) {
            ReadDialog(dialog, f);
            f.ComponentRef("_confirmButton", dialog._confirmButton);
        });
    // Unlike the GDPR dialog it reads no _generalConsent, since only the ads answer can be changed
    // here.
    registry.Register<PrivacySettingsDialog>(
        "PrivacySettingsDialog", [](PrivacySettingsDialog& dialog, Engine::FieldReader& f) {
            ReadDialog(dialog, f);
            f.ComponentRef("_gdprAdsConsent", dialog._gdprAdsConsent);
            f.ComponentRef("_confirmButton", dialog._confirmButton);
        });
    registry.Register<RewardedVideoOverlay>(
        "RewardedVideoOverlay", [](RewardedVideoOverlay& overlay, Engine::FieldReader& f) {
            // The screen is read as a whole object, whereas the labels and buttons are read as
            // components.
            f.ObjectRef("_screen", overlay._screen);
            f.ComponentRef("_progressFill", overlay._progressFill);
            f.ComponentRef("_countdownLabel", overlay._countdownLabel);
            f.ComponentRef("_placementLabel", overlay._placementLabel);
            f.ComponentRef("_spinner", overlay._spinner);
            f.ComponentRef("_closeButton", overlay._closeButton);
            f.Float("_spinDegreesPerSecond", overlay._spinDegreesPerSecond);
        });
    registry.Register<VendorConsentForm>("VendorConsentForm", [](VendorConsentForm& form, Engine::FieldReader& f) {
        f.ObjectRef("_screen", form._screen);
        f.ComponentRef("_titleLabel", form._titleLabel);
        f.ComponentRef("_acceptButton", form._acceptButton);
        f.ComponentRef("_rejectButton", form._rejectButton);
    });
    registry.Register<ReviewCard>("ReviewCard", [](ReviewCard& card, Engine::FieldReader& f) {
        f.ObjectRef("_screen", card._screen);
        f.ComponentRef("_submitButton", card._submitButton);
        f.ComponentRef("_laterButton", card._laterButton);
    });
    registry.Register<LeaderboardView>("LeaderboardView", [](LeaderboardView& view, Engine::FieldReader& f) {
        f.ObjectRef("_screen", view._screen);
        // ComponentRefs reads several components under one field name, where ComponentRef reads
        // one.
        f.ComponentRefs("_scoreLabels", view._scoreLabels);
        f.ComponentRef("_closeButton", view._closeButton);
    });
}

} // namespace CodeBase::UI
