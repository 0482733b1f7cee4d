/*
 * Makes the vendor screens from their templates and connects each to the platform service it
 * presents. Make does the shared work: it instantiates the template, keeps the object across scene
 * loads and looks up the screen component. Build then calls Construct only on a screen that came
 * back, so one failed template does not stop the others from being made.
 */
#include "game/VendorScreens.h"

#include <exception>
#include <string>

#include "core/IAssetProvider.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/GamePlatform.h"
#include "ui/LeaderboardView.h"
#include "ui/ReviewCard.h"
#include "ui/RewardedVideoOverlay.h"
#include "ui/VendorConsentForm.h"

namespace CodeBase::Infrastructure {

namespace {
// A screen whose template cannot be built is logged and left out: the game
// goes on without that vendor's form (its vendor then answers by script or
// waits, as it would with nobody looking).
template <typename T> T* Make(AssetManagement::IAssetProvider& assets, Engine::World& world, std::string_view path)
{
    Engine::Object* object = nullptr;
    try {
        // A template that fails by throwing a standard exception is turned into a log line and a
        // null result here, so start-up continues.
        object = assets.Instantiate(path);
    } catch (const std::exception& error) {
        Engine::Log::Error("Platform", "The vendor screen " + std::string(path) + " cannot be built: " + error.what());
        return nullptr;
    }
    world.DontDestroyOnLoad(object);
    T* screen = object->GetComponent<T>();
    // The template was built but lacks the expected component; the null returned below makes Build
    // skip Construct.
    if (!screen)
        Engine::Log::Error("Platform", "The template " + std::string(path) + " holds no vendor screen");
    return screen;
}
} // namespace

void VendorScreens::Build(AssetManagement::IAssetProvider& assets, GamePlatform& platform,
    CodeBase::Services::Localization::ILocalizationService& localization, const StaticData::LeaderboardKeys& leaderboards)
{
    Engine::World& world = platform.World();
    if (auto* player = Make<UI::RewardedVideoOverlay>(assets, world, "UI/Vendor/RewardedVideoOverlay"))
        player->Construct(platform.Ads(), localization);
    if (auto* form = Make<UI::VendorConsentForm>(assets, world, "UI/Vendor/VendorConsentForm"))
        form->Construct(platform.Consent(), localization);
    if (auto* card = Make<UI::ReviewCard>(assets, world, "UI/Vendor/ReviewCard"))
        card->Construct(platform.Review(), localization);
    // The leaderboard view is the one screen that also needs the leaderboard keys, besides its
    // service and the localization.
    if (auto* view = Make<UI::LeaderboardView>(assets, world, "UI/Vendor/LeaderboardView"))
        view->Construct(platform.GameServices(), leaderboards, localization);
}

} // namespace CodeBase::Infrastructure
