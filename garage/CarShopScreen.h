#pragma once

#include <functional>

#include "cars/CarsFwd.h"
#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/prefs/PrefsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "garage/CustomizationWindow.h"
#include "garage/GarageButton.h"
#include "garage/GarageFwd.h"
#include "garage/GiftsList.h"
#include "garage/MenuTabs.h"
#include "garage/PaintWindow.h"
#include "garage/PodiumInputHandler.h"
#include "garage/ShopCarList.h"
#include "garage/TabsAvailabilityState.h"
#include "platform/PlatformFwd.h"
#include "ui/IScreenState.h"

namespace CodeBase::Garage {

// The garage: a screen over the 3D showroom with four tabs (Cars, Gifts,
// Customization, Paint), the rarity header and the close button.
//
// Built once with the gameplay scene (Construct), then entered and left like
// any screen. Entering shows the showroom with the current car on the
// podium; the open tab is remembered across visits (it falls back to Cars
// when the current car cannot use it). Leaving after any change (another
// car, a purchase, a paint or part tried) saves the player record and lets
// the race car rebuild its model; leaving untouched saves nothing.
class CarShopScreen final : public Engine::Component, public UI::IScreenState {
public:
    // Authored.
    Engine::Handle<CloseShopButton> _closeShopButton;
    Engine::Handle<MenuTabs> _menuTabs;
    Engine::Handle<TabsAvailabilityState> _menuTabsState;
    Engine::Handle<ShopCarList> _carList;
    Engine::Handle<PaintWindow> _paintWindow;
    Engine::Handle<CustomizationWindow> _customizationWindow;
    Engine::Handle<GiftsList> _giftsList;
    Engine::Handle<Engine::Text> _coinsLabel;
    Engine::Handle<PodiumInputHandler> _podiumInput;

    struct Services {
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progressService;
        const CodeBase::Services::StaticData::IStaticDataService& staticData;
        Platform::IAdService& adService;
        Cars::Core::ICarColorProvider& carColors;
        CodeBase::Services::Localization::ILocalizationService& localization;
        Infrastructure::AssetManagement::IAssetProvider& assets;
        Engine::IPreferenceStore& preferences;
        IGiftProgressService& giftProgress;
        float screenDpi; // dots per inch, for turning the podium with a finger
    };
    // `carShop`: the showroom, made by the game factory; it outlives the screen.
    void Construct(CarShop& carShop, const Services& services);
    // What the close button does (back to the home screen).
    void SetClose(std::function<void()> close);
    // Run on leaving after a change, after the save: the race car rebuilds.
    void SetModelRebuild(std::function<void()> rebuild) { _rebuildRaceCar = std::move(rebuild); }

    void Enter() override;
    void Exit() override;

    // The podium back to the current car, its block marked (gift cars go to
    // the gift list).
    void SelectCurrentModel();
    bool ModelChangedSinceEntry() const { return _modelChanged; }
    CarShop* Showroom() const { return _carShop; }
    ShopTabId CurrentTab() const;

    void OnDestroy() override { _subscriptions.Clear(); }

private:
    void OnModelChanged();
    void UpdateTabsAvailability(Data::CarModelId modelId);
    void UpdateCoins();

    CarShop* _carShop = nullptr;
    CodeBase::Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    const CodeBase::Services::StaticData::IStaticDataService* _staticData = nullptr;
    std::function<void()> _rebuildRaceCar;
    bool _modelChanged = false;
    bool _shown = false;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Garage
