#pragma once

#include <functional>
#include <string_view>

#include "core/CoreFwd.h"
#include "engine/scene/SceneFwd.h"
#include "platform/IConsentDialogs.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::UI {

// The game's own consent dialogs on screen: each is instantiated from its
// template of the privacy record (at the top of the active scene, a canvas
// of its own over every screen), initialised, handed the localisation and
// displayed. The player's answer closes it. A template that cannot be built
// is logged and never answers: a consent the player has not seen is never
// recorded (the shipped templates are checked by the tests).
class PrivacyDialogs final : public Platform::IConsentDialogs {
public:
    PrivacyDialogs(Infrastructure::AssetManagement::IAssetProvider& assets,
        const StaticData::PrivacyStaticData& privacy, Services::Localization::ILocalizationService& localization);

    void ShowGdprConsent(Platform::IGdprService& gdpr, std::function<void()> closed) override;
    void ShowGeneralConsent(std::function<void()> closed) override;
    void ShowPrivacySettings(Platform::IGdprService& gdpr, std::function<void()> closed) override;

private:
    template <typename TDialog> TDialog* Build(std::string_view path);

    Infrastructure::AssetManagement::IAssetProvider& _assets;
    const StaticData::PrivacyStaticData& _privacy;
    Services::Localization::ILocalizationService& _localization;
};

} // namespace CodeBase::UI
