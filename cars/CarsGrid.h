#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Picks the display model the icon camera looks at.
class ICarModelSelector {
public:
    virtual ~ICarModelSelector() = default;
    virtual Engine::Object* SelectModel(Data::CarModelId modelId) = 0;
};

// The icon tool's row of cars: the display model of every catalogue model,
// by price, 20 m apart along x and turned 40 degrees, with the capture camera
// moved to the one selected.
class CarsGrid : public Engine::Component, public ICarModelSelector {
public:
    static constexpr float Spacing = 20.0f; // metres between models
    static constexpr float ModelYaw = 40.0f; // degrees about up
    // Builds the garage display model of a model under a parent (the game
    // factory's showroom model).
    using DisplayModelFactory = std::function<Engine::Object*(Data::CarModelId, Engine::Object* parent)>;

    struct GridData {
        Engine::Vector3 Position;
        Engine::Handle<Engine::Object> Car;
    };

    // The capture camera's object (its offset to the selected car is kept).
    Engine::Handle<Engine::Object> _cameraTransform;
    // Places the camera on a selected car instead of the kept offset (the
    // icon tool frames each car by its size); empty keeps the offset.
    std::function<void(Engine::Object& camera, Engine::Object& car)> Framing;
    Data::CarModelId CarId{};

    void Create(const Services::StaticData::IStaticDataService& staticData, const DisplayModelFactory& factory);
    Engine::Object* SelectModel(Data::CarModelId modelId) override;
    Engine::Object* GetCurrentModel() const;

    bool IsCreated() const { return _created; }
    const std::vector<const StaticData::CarModelData*>& Models() const { return _carModels; }
    const std::map<Data::CarModelId, GridData>& Cars() const { return _cars; }

private:
    std::vector<const StaticData::CarModelData*> _carModels;
    std::map<Data::CarModelId, GridData> _cars;
    Engine::Vector3 _cameraOffset{0.0f, 2.2f, -7.5f};
    bool _created = false;
};

} // namespace CodeBase::Cars::Core
