/*
 * Swaps the display model on the podium and hands its body and wheels to the showroom, which
 * paints and fits parts on them. The shop is optional: without one the model is still placed, but
 * nobody receives its parts.
 */
#include "garage/CarPodium.h"

#include "cars/CarBody.h"
#include "cars/VehicleWheels.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "garage/CarShop.h"
#include "garage/IShopModelFactory.h"
#include "garage/PodiumRotator.h"

namespace CodeBase::Garage {

namespace {
// Goes down through the children as well, because a layer is set on each object separately.
void SetLayerRecursively(Engine::Object& object, int layer)
{
    object.SetLayer(layer);
    for (Engine::Transform* child : object.GetTransform().Children())
        SetLayerRecursively(child->GetObject(), layer);
}
} // namespace

void CarPodium::Construct(IShopModelFactory& factory)
{
    _gameFactory = &factory;
    _rotator = Engine::MakeHandle(GetComponent<PodiumRotator>());
}

void CarPodium::OnEnable()
{
    // Empty until Construct has run, or when the object has no rotator; then nothing turns.
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->EnableAutoRotation();
}

void CarPodium::PlaceCar(Data::CarModelId modelId)
{
    if (!_gameFactory)
        return;
    // The old model goes before the new one is made, so a failed creation leaves the podium empty.
    if (Engine::Object* old = _currentCarModel.Get())
        GetWorld().Destroy(old);
    Engine::Object* container = _carContainer.Get() ? _carContainer.Get() : GetObject();
    Engine::Object* model = _gameFactory->CreateShopCarModel(modelId, container);
    _currentCarModel = Engine::MakeHandle(model);
    CarShop* shop = _carShop;
    if (!model) {
        if (shop) {
            // Clears the parts of the model just destroyed, so the showroom does not go on working
            // with them.
            shop->SetModelBody(nullptr);
            shop->SetWheels(nullptr);
        }
        return;
    }
    // The showroom's camera sees only the showroom's layer.
    SetLayerRecursively(*model, container->Layer());
    if (shop) {
        shop->SetModelBody(model->GetComponentInChildren<Cars::Core::CarBody>(true));
        shop->SetWheels(model->GetComponentInChildren<Cars::Core::VehicleWheels>(true));
    }
}

} // namespace CodeBase::Garage
