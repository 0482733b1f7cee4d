#pragma once

#include "core/CarModelId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/GarageFwd.h"
#include "garage/PodiumRotator.h"

namespace CodeBase::Garage {

// The turning podium of the showroom, carrying exactly one display model
// once a model has been placed. Placing another model destroys the one shown.
class CarPodium final : public Engine::Component {
public:
    // The showroom, set by CarShop when it is constructed.
    void SetShop(CarShop* shop) { _carShop = shop; }
    Engine::Handle<Engine::Object> _carContainer; // authored: the display model's parent

    // Keeps the factory and finds the rotator on its own object.
    void Construct(IShopModelFactory& factory);
    PodiumRotator* Rotator() const { return _rotator.Get(); }

    // Each time the showroom is shown the podium turns by itself again.
    void OnEnable() override;

    // The display model of `modelId` in place of the one shown; its body and
    // wheels go to the showroom. Without a factory nothing happens.
    void PlaceCar(Data::CarModelId modelId);
    Engine::Object* CurrentCarModel() const { return _currentCarModel.Get(); }

private:
    IShopModelFactory* _gameFactory = nullptr;
    CarShop* _carShop = nullptr; // the showroom around the podium outlives it
    Engine::Handle<PodiumRotator> _rotator;
    Engine::Handle<Engine::Object> _currentCarModel;
};

} // namespace CodeBase::Garage
