/*
 * Ties the garage's lists, tabs, windows and coin label to one CarShop and to the player record.
 * Construct has to run first: it stores the pointers that Enter, Exit and the event handlers use
 * without a null check, then passes the services on to each authored widget that is present.
 * Between Enter and Exit, ModelChanged refreshes the tabs and sets a flag, and Exit reads that
 * flag to decide on saving and rebuilding. The coin label follows the balance event whether the
 * screen is open or not.
 */
#include "garage/CarShopScreen.h"

#include <string>

#include "core/CarModelData.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"
#include "garage/TabButton.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

void CarShopScreen::Construct(CarShop& carShop, const Services& services)
{
    _carShop = &carShop;
    _progressService = &services.progressService;
    _staticData = &services.staticData;
    // Clearing first means that a repeated Construct does not leave two handlers on the same
    // event.
    _subscriptions.Clear();
    _subscriptions += carShop.ModelChanged.Subscribe([this] { OnModelChanged(); });
    _subscriptions += services.progressService.Progress().Money.BalanceChanged.Subscribe([this] { UpdateCoins(); });
    if (ShopCarList* list = _carList.Get())
        list->Construct(services.staticData, services.progressService, services.adService, carShop,
            services.localization, services.assets);
    if (GiftsList* gifts = _giftsList.Get())
        gifts->Construct(services.staticData, services.giftProgress, services.adService,
            services.progressService.Progress(), carShop, services.localization, services.assets);
    if (CustomizationWindow* parts = _customizationWindow.Get())
        parts->Construct(
            services.staticData, services.progressService, carShop, services.localization, services.assets);
    if (PaintWindow* paint = _paintWindow.Get())
        paint->Construct(services.progressService, services.carColors, carShop, services.preferences,
            services.localization);
    if (MenuTabs* tabs = _menuTabs.Get())
        tabs->Construct(*this);
    if (PodiumInputHandler* input = _podiumInput.Get()) {
        input->Construct(carShop.Podium.Get() ? carShop.Podium.Get()->Rotator() : nullptr);
        input->SetDpi(services.screenDpi);
    }
    GetObject()->SetActive(false);
}

void CarShopScreen::SetClose(std::function<void()> close)
{
    if (CloseShopButton* button = _closeShopButton.Get())
        button->SetCallback(std::move(close));
}

void CarShopScreen::Enter()
{
    GetObject()->SetActive(true);
    _shown = true;
    _carShop->ShowScene();
    if (GiftsList* gifts = _giftsList.Get())
        gifts->UpdateBlocks();
    if (ShopCarList* list = _carList.Get())
        list->UpdateOwnedCarBlocks();
    SelectCurrentModel();
    const Data::CarModelId current = _progressService->Progress().CurrentModelId;
    UpdateTabsAvailability(current);
    // A tab the current car cannot use (the last visit ended on Paint with
    // another car) would show controls for a car they do not fit.
    if (TabsAvailabilityState* state = _menuTabsState.Get())
        if (MenuTabs* tabs = _menuTabs.Get())
            if (!state->IsAvailable(tabs->CurrentTabId()))
                tabs->SwitchTab(ShopTabId::Cars);
    UpdateCoins();
    UI::FittedTexts::Fit(*GetObject());
    // Lowered last, because _shown is already true during the steps above and any ModelChanged
    // they raise would count as a change by the player, making an untouched visit save and
    // rebuild.
    _modelChanged = false;
}

void CarShopScreen::Exit()
{
    // The flag is lowered below, so a second Exit with no change in between neither saves nor
    // rebuilds.
    if (_modelChanged) {
        _progressService->Save();
        if (_rebuildRaceCar)
            _rebuildRaceCar();
    }
    _modelChanged = false;
    _shown = false;
    _carShop->HideScene();
    GetObject()->SetActive(false);
}

ShopTabId CarShopScreen::CurrentTab() const
{
    MenuTabs* tabs = _menuTabs.Get();
    return tabs ? tabs->CurrentTabId() : MenuTabs::InitialTab;
}

void CarShopScreen::SelectCurrentModel()
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(_progressService->Progress().CurrentModelId);
    // A gift car with no gift list on the screen falls through to the ordinary car list, and so
    // does a current model without static data.
    if (model && model->Gift) {
        if (GiftsList* gifts = _giftsList.Get()) {
            gifts->SelectCurrentModel();
            return;
        }
    }
    if (ShopCarList* list = _carList.Get())
        list->SelectCurrentModel();
}

void CarShopScreen::OnModelChanged()
{
    // Changes raised while the garage is closed are dropped; Enter works out the tabs afresh from
    // the record.
    if (!_shown)
        return;
    // Here the tabs follow the model on the podium, while Enter goes by the current car.
    UpdateTabsAvailability(_carShop->SelectedModel());
    _modelChanged = true;
}

void CarShopScreen::UpdateTabsAvailability(Data::CarModelId modelId)
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(modelId);
    // An unknown model leaves the tabs as they were.
    if (!model)
        return;
    if (TabsAvailabilityState* state = _menuTabsState.Get())
        state->OnModelChanged(*model);
}

void CarShopScreen::UpdateCoins()
{
    if (Engine::Text* label = _coinsLabel.Get())
        label->SetText(std::to_string(_progressService->Progress().Money.Coins));
}

} // namespace CodeBase::Garage
