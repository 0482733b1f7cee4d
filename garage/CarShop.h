#pragma once

#include "cars/CarsFwd.h"
#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "core/SpoilerId.h"
#include "core/WheelRimId.h"
#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "cars/CarBody.h"
#include "cars/VehicleWheels.h"
#include "garage/CarPodium.h"
#include "garage/CarPurchaseFx.h"
#include "garage/GarageFwd.h"

namespace CodeBase::Garage {

// The garage's showroom and its single point of change. Every list and tab
// selects models, buys and previews through it, and learns of changes from
// ModelChanged.
//
// Call order: Construct (the game factory), then SelectModel whenever a
// model is to stand on the podium; purchases and previews act on that model.
//
// What it writes into the player record: owned cars, the current car, coins,
// the parts owned and the current car's rims and spoiler. Purchases check
// ownership and balance here, whatever the buttons show, and save at once;
// previews change only the display model (the garage saves when it is left).
class CarShop final : public Engine::Component {
public:
    Engine::Handle<CarPurchaseFx> _purchaseFx; // authored
    Engine::Handle<CarPodium> Podium; // authored

    void Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
        const Services::StaticData::IStaticDataService& staticData);

    // Raised when the current car changes or the display model's look does.
    Engine::Event<> ModelChanged;
    // Raised after a car was bought for coins (after ModelChanged).
    Engine::Event<> SelectedCarPurchased;

    // --- the podium -----------------------------------------------------------------
    Data::CarModelId SelectedModel() const { return _selectedModelId; }
    // Puts the model on the podium; writes nothing, raises nothing.
    void SelectModel(Data::CarModelId modelId);
    // The display model's parts, handed over for each model placed (null: none).
    void SetModelBody(Cars::Core::CarBody* body);
    void SetWheels(Cars::Core::VehicleWheels* wheels);
    Cars::Core::CarBody* ModelBody() const { return _modelBody.Get(); }
    Cars::Core::VehicleWheels* Wheels() const { return _wheels.Get(); }

    // --- the current car and purchases -------------------------------------------------
    // The podium's model becomes the current car; raises ModelChanged. Does
    // not save. Refused (logged) for a model the player does not own.
    void SelectAsCurrentCar();
    // Buys the podium's model when it is sold for coins, not owned yet and
    // affordable: coins withdrawn, stars, car added and made current, saved,
    // then SelectedCarPurchased. Anything else does nothing.
    void PurchaseSelectedCar();
    // Rims for every car: false (nothing changed) when unknown, owned or too
    // dear; otherwise owned, set on the current car, paid, ModelChanged, saved.
    bool PurchaseRims(Data::WheelRimId rimId);
    // The same for a spoiler of the shop's list.
    bool PurchaseSpoiler(Data::SpoilerId spoilerId);
    // A gift car taken: stars, car added and made current, saved. No coins.
    void OwnGiftedCar();

    // --- previews on the display model (each raises ModelChanged) ---------------------
    // Without a body nothing happens, not even the event.
    void SetCarPainColor(const StaticData::CarColor& color);
    void SetRims(Data::WheelRimId rimId);
    void SetRimsColor(const Engine::Color& color);
    void SetSpoiler(Data::SpoilerId spoilerId);
    void SetBodyKit(int bodyId);
    // The rims template source: the game factory (set with the podium's).
    void SetModelFactory(IShopModelFactory* factory) { _factory = factory; }

    void ShowScene();
    void HideScene();

private:
    Data::PlayerProgress& Progress() const;
    void PurchaseCarForCoins(int price);
    void PlayFx();

    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    IShopModelFactory* _factory = nullptr;
    Data::CarModelId _selectedModelId = Data::CarModelId::StallionOld;
    Engine::Handle<Cars::Core::CarBody> _modelBody;
    Engine::Handle<Cars::Core::VehicleWheels> _wheels;
};

} // namespace CodeBase::Garage
