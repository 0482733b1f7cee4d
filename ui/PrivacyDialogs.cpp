/*
 * Builds a consent dialog from its template and sets it up in one chain: Initialize with the
 * callback, then the localisation, then Display. Build is the shared first step and returns null
 * on failure; the show method then returns without calling closed, so a caller cannot count on
 * that callback. The assets, privacy record and localisation are held by reference and must
 * outlive this object.
 */
#include "ui/PrivacyDialogs.h"

#include <exception>
#include <string>

#include "core/IAssetProvider.h"
#include "core/PrivacyStaticData.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "ui/GdprConsentDialog.h"
#include "ui/GeneralConsentDialog.h"
#include "ui/PrivacySettingsDialog.h"

namespace CodeBase::UI {

namespace {
constexpr std::string_view Tag = "Privacy";
}

PrivacyDialogs::PrivacyDialogs(Infrastructure::AssetManagement::IAssetProvider& assets,
    const StaticData::PrivacyStaticData& privacy, Services::Localization::ILocalizationService& localization)
    : _assets(assets)
    , _privacy(privacy)
    , _localization(localization)
{
}

template <typename TDialog> TDialog* PrivacyDialogs::Build(std::string_view path)
{
    Engine::Object* object = nullptr;
    try {
        object = _assets.Instantiate(path);
    } catch (const std::exception& error) {
        // The failure stops here, so a broken template costs the dialog but does not throw into
        // the caller.
        Engine::Log::Error(Tag, "The consent dialog " + std::string(path) + " cannot be built: " + error.what());
        return nullptr;
    }
    TDialog* dialog = object ? object->GetComponent<TDialog>() : nullptr;
    if (!dialog) {
        Engine::Log::Error(Tag, "The template " + std::string(path) + " holds no consent dialog");
        // The object is already instantiated but has no dialog that could close it, so it is
        // removed.
        if (object)
            object->GetWorld().Destroy(object);
    }
    return dialog;
}

void PrivacyDialogs::ShowGdprConsent(Platform::IGdprService& gdpr, std::function<void()> closed)
{
    auto* dialog = Build<GdprConsentDialog>(_privacy.GdprConsentDialogPrefab);
    if (!dialog)
        return;
    dialog->Initialize(gdpr, std::move(closed)).InitializeLocalization(_localization).Display();
}

void PrivacyDialogs::ShowGeneralConsent(std::function<void()> closed)
{
    auto* dialog = Build<GeneralConsentDialog>(_privacy.GeneralConsentDialogPrefab);
    if (!dialog)
        return;
    dialog->Initialize(std::move(closed)).InitializeLocalization(_localization).Display();
}

void PrivacyDialogs::ShowPrivacySettings(Platform::IGdprService& gdpr, std::function<void()> closed)
{
    auto* dialog = Build<PrivacySettingsDialog>(_privacy.PrivacySettingsDialogPrefab);
    if (!dialog)
        return;
    // The dialog keeps the service as a pointer, so it must outlive the dialog and not just this
    // call.
    dialog->Initialize(gdpr, std::move(closed)).InitializeLocalization(_localization).Display();
}

} // namespace CodeBase::UI
