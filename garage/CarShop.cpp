/*
 * Runs the showroom: which model is on display, what the player buys, and how parts look on the
 * display model. SelectModel asks the podium for a model, and the podium calls back with its body
 * and wheels, which the Set methods then change. Purchases alter the player's progress, raise
 * events and save. Construct must run before anything that touches progress or static data, as
 * those pointers are used unchecked.
 */
#include "garage/CarShop.h"

#include <algorithm>
#include <variant>

#include "cars/CarBody.h"
#include "cars/VehicleWheels.h"
#include "core/CarColor.h"
#include "core/CarModelData.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "core/RimPartData.h"
#include "core/SpoilerPartData.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "garage/CarPodium.h"
#include "garage/CarPurchaseFx.h"
#include "garage/IShopModelFactory.h"

namespace CodeBase::Garage {

namespace {
constexpr const char* LogTag = "Garage";
}

void CarShop::Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
    const Services::StaticData::IStaticDataService& staticData)
{
    _progressService = &progressService;
    _staticData = &staticData;
    // The podium needs the way back to deliver the body and wheels of each model it places.
    if (CarPodium* podium = Podium.Get())
        podium->SetShop(this);
}

Data::PlayerProgress& CarShop::Progress() const
{
    return _progressService->Progress();
}

void CarShop::SelectModel(Data::CarModelId modelId)
{
    // Only the selection on display changes here. The player's current car stays as it is until
    // SelectAsCurrentCar.
    _selectedModelId = modelId;
    if (CarPodium* podium = Podium.Get())
        podium->PlaceCar(modelId);
}

void CarShop::SetModelBody(Cars::Core::CarBody* body)
{
    _modelBody = Engine::MakeHandle(body);
}

void CarShop::SetWheels(Cars::Core::VehicleWheels* wheels)
{
    _wheels = Engine::MakeHandle(wheels);
}

void CarShop::SelectAsCurrentCar()
{
    // Callers that buy or give a car must add it to the progress first, or this refuses it.
    if (!Progress().ModelExisted(_selectedModelId)) {
        Engine::Log::Warning(LogTag, "a model the player does not own cannot become the current car");
        return;
    }
    Progress().CurrentModelId = _selectedModelId;
    ModelChanged();
}

void CarShop::PurchaseSelectedCar()
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(_selectedModelId);
    if (!model)
        return;
    // A model obtained in another way has no coin price, so the call does nothing.
    if (const auto* coins = std::get_if<StaticData::CoinsPrice>(&model->Obtain))
        PurchaseCarForCoins(coins->Value);
}

void CarShop::PurchaseCarForCoins(int price)
{
    Data::PlayerProgress& progress = Progress();
    // The button shows only what can be bought, but a second tap in the same
    // frame or a stale button must not pay twice for one car.
    if (progress.ModelExisted(_selectedModelId) || !progress.Money.EnoughCoins(price) || price < 0)
        return;
    progress.Money.WithdrawCoins(price);
    PlayFx();
    // The car is added before it is made current, because SelectAsCurrentCar turns away a model
    // that is not owned. The save comes after both, so the payment, the car and the choice are
    // stored together, and SelectedCarPurchased is raised once all of it is done.
    progress.AddCar(_selectedModelId);
    SelectAsCurrentCar();
    _progressService->Save();
    SelectedCarPurchased();
}

bool CarShop::PurchaseRims(Data::WheelRimId rimId)
{
    const StaticData::RimPartData* rims = _staticData->ForRims(rimId);
    Data::PlayerProgress& progress = Progress();
    const auto& owned = progress.OwnedItems.Rims;
    // The null test stands first because the later tests read the price. Rims already owned, a
    // negative price or too few coins also end the purchase, with nothing changed.
    if (!rims || std::find(owned.begin(), owned.end(), rimId) != owned.end() || rims->UnlockValue < 0
        || !progress.Money.EnoughCoins(rims->UnlockValue))
        return false;
    progress.OwnedItems.AddRims(rimId);
    // The rims go to the player's current car, which need not be the model selected on the podium.
    progress.GetCurrentCarData().RimId = rimId;
    progress.Money.WithdrawCoins(rims->UnlockValue);
    ModelChanged();
    // Saved only after ownership, the fitted rims and the payment are all in the progress.
    _progressService->Save();
    PlayFx();
    return true;
}

bool CarShop::PurchaseSpoiler(Data::SpoilerId spoilerId)
{
    const StaticData::SpoilerPartData* spoiler = _staticData->ForSpoiler(spoilerId);
    Data::PlayerProgress& progress = Progress();
    const auto& owned = progress.OwnedItems.Spoilers;
    // The same conditions as for rims: known, not yet owned, not negatively priced and affordable.
    // False means that nothing was changed or saved.
    if (!spoiler || std::find(owned.begin(), owned.end(), spoilerId) != owned.end() || spoiler->UnlockValue < 0
        || !progress.Money.EnoughCoins(spoiler->UnlockValue))
        return false;
    progress.OwnedItems.AddSpoiler(spoilerId);
    progress.GetCurrentCarData().SpoilerId = spoilerId;
    progress.Money.WithdrawCoins(spoiler->UnlockValue);
    ModelChanged();
    _progressService->Save();
    PlayFx();
    return true;
}

void CarShop::OwnGiftedCar()
{
    PlayFx();
    // A gift costs no coins and does not raise SelectedCarPurchased. Ownership again comes before
    // the selection, which depends on it.
    Progress().AddCar(_selectedModelId);
    SelectAsCurrentCar();
    _progressService->Save();
}

void CarShop::SetCarPainColor(const StaticData::CarColor& color)
{
    Cars::Core::CarBody* body = _modelBody.Get();
    // With no body on display nothing is painted and ModelChanged is not raised, whereas the
    // setters below raise it either way.
    if (!body)
        return;
    body->SetPaintColor(color);
    ModelChanged();
}

void CarShop::SetRims(Data::WheelRimId rimId)
{
    if (Cars::Core::VehicleWheels* wheels = _wheels.Get()) {
        const StaticData::CarModelData* model = _staticData->ForCarModel(_selectedModelId);
        // Default stands for the model's own rims, so it is replaced by DefaultRims before the
        // template is requested. When the model has no static data, Default itself is passed on.
        const Data::WheelRimId shown = rimId == Data::WheelRimId::Default && model ? model->DefaultRims : rimId;
        if (_factory)
            if (auto rims = _factory->ShopRimsTemplate(_selectedModelId, shown))
                wheels->SetRims(*rims);
    }
    ModelChanged();
}

void CarShop::SetRimsColor(const Engine::Color& color)
{
    if (Cars::Core::VehicleWheels* wheels = _wheels.Get())
        wheels->SetRimsColor(color);
    ModelChanged();
}

void CarShop::SetSpoiler(Data::SpoilerId spoilerId)
{
    if (Cars::Core::CarBody* body = _modelBody.Get())
        body->TrySetSpoiler(spoilerId);
    ModelChanged();
}

void CarShop::SetBodyKit(int bodyId)
{
    // Changes the display model only; the choice of body is written to the car's record elsewhere,
    // before the item's callback.
    if (Cars::Core::CarBody* body = _modelBody.Get())
        body->SetBodyKit(bodyId);
    ModelChanged();
}

void CarShop::ShowScene()
{
    GetObject()->SetActive(true);
}

void CarShop::HideScene()
{
    GetObject()->SetActive(false);
}

void CarShop::PlayFx()
{
    // The effect is optional, and a purchase goes through without it.
    if (CarPurchaseFx* fx = _purchaseFx.Get())
        fx->Play();
}

} // namespace CodeBase::Garage
