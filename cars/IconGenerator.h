#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cars/CarsFwd.h"
#include "cars/CarsGrid.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// The icon tool's walks over the grid: one shot of every model, and one of
// every body kit of the models that have more than one. Each walk shows what
// is to be captured and waits one frame, the frame in which it is drawn; the
// capture is the tool's, which takes the pending icon's name after that frame
// is drawn. Nothing else captures: elsewhere the pending name is never read.
//
//     generator.Initialize(staticData);
//     runner.Start(generator.ForAllBodyKits());
class IconGenerator : public Engine::Component {
public:
    static constexpr std::string_view BodyKitPath = "/Art/Sprites/UI/Vehicles/BodyKit Render";
    static constexpr std::string_view CarModelPath = "/Art/Sprites/UI/Vehicles/CarModels";
    Engine::Handle<CarsGrid> _carsGrid;

    // Keeps the models that have more than one body kit.
    void Initialize(const Services::StaticData::IStaticDataService& staticData);

    // Every kept model in turn, spoilers hidden, every kit but the stock one.
    Engine::Routine ForAllBodyKits();
    // The grid's current model, when it has more than one kit.
    Engine::Routine BodiesForCurrentModel();
    // Every model of the grid once, as it stands (the shop's model icons).
    Engine::Routine CreateAllCarModels();

    const std::vector<const StaticData::CarModelData*>& KeptModels() const { return _carModels; }
    // What the frame being drawn shows, for the capture after it: the folder
    // (one of the paths above), the model and the kit id (0 for a model
    // icon). Cleared by TakePending.
    struct Pending {
        std::string_view Folder;
        Data::CarModelId Model{};
        int PartId = 0;
    };
    bool HasPending() const { return _hasPending; }
    Pending TakePending();

private:
    static Engine::Routine CreateBodyIconsFor(IconGenerator* self, const StaticData::CarModelData* model, CarBody* body);
    static void HideSpoilers(CarBody& body);
    void SaveIcon(std::string_view folder, Data::CarModelId model, int partId);
    CarBody* BodyOf(Engine::Object* car) const;

    std::vector<const StaticData::CarModelData*> _carModels;
    Pending _pending;
    bool _hasPending = false;
};

} // namespace CodeBase::Cars::Core
