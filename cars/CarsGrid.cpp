/*
 * Sets the display models out in a row along x, in the order of the price list, and shows one at a
 * time by moving a single camera. Create must run before SelectModel, which finds cars and camera
 * offset in what it stored.
 */
#include "cars/CarsGrid.h"

#include "core/CarModelData.h"
#include "core/IStaticDataService.h"
#include "engine/base/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace CodeBase::Cars::Core {

void CarsGrid::Create(const Services::StaticData::IStaticDataService& staticData, const DisplayModelFactory& factory)
{
    _carModels = staticData.AllCarModelsByPrice();
    // The camera's starting position counts as its offset from a car at the origin, so it is read
    // before any selection moves the camera.
    if (const Engine::Object* camera = _cameraTransform.Get())
        _cameraOffset = camera->GetTransform().Position();
    for (std::size_t i = 0; i < _carModels.size(); ++i) {
        const Data::CarModelId id = _carModels[i]->CarModel;
        Engine::Object* car = factory ? factory(id, GetObject()) : nullptr;
        if (!car) {
            Engine::Log::Warning("Icons", "no display model for " + std::string(ToString(id)));
            continue;
        }
        // The slot follows the catalogue index, so a model that could not be built leaves a gap:
        // the fourth stands at 3 x Spacing either way.
        const Engine::Vector3 position{Spacing * static_cast<float>(i), 0.0f, 0.0f};
        car->GetTransform().SetPosition(position);
        car->GetTransform().SetLocalEulerAngles({0.0f, ModelYaw, 0.0f});
        _cars[id] = {position, Engine::MakeHandle(car)};
    }
    _created = true;
}

Engine::Object* CarsGrid::SelectModel(Data::CarModelId modelId)
{
    // Set even for an id without a model; GetCurrentModel then returns null too.
    CarId = modelId;
    const auto found = _cars.find(modelId);
    if (found == _cars.end())
        return nullptr;
    Engine::Object* car = found->second.Car.Get();
    if (Engine::Object* camera = _cameraTransform.Get()) {
        if (Framing && car)
            Framing(*camera, *car);
        else
            camera->GetTransform().SetPosition(found->second.Position + _cameraOffset);
    }
    return car;
}

Engine::Object* CarsGrid::GetCurrentModel() const
{
    const auto found = _cars.find(CarId);
    return found == _cars.end() ? nullptr : found->second.Car.Get();
}

} // namespace CodeBase::Cars::Core
