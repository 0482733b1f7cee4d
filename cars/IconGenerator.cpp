#include "cars/IconGenerator.h"

#include "cars/CarBody.h"
#include "cars/CarSpoiler.h"
#include "core/CarModelData.h"
#include "core/IStaticDataService.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

void IconGenerator::Initialize(const Services::StaticData::IStaticDataService& staticData)
{
    _carModels.clear();
    for (const auto* model : staticData.AllCarModelsByPrice()) {
        if (model->BodyKits.size() > 1)
            _carModels.push_back(model);
    }
}

IconGenerator::Pending IconGenerator::TakePending()
{
    _hasPending = false;
    return _pending;
}

void IconGenerator::SaveIcon(std::string_view folder, Data::CarModelId model, int partId)
{
    _pending = {folder, model, partId};
    _hasPending = true;
}

CarBody* IconGenerator::BodyOf(Engine::Object* car) const
{
    return car ? car->GetComponentInChildren<CarBody>(true) : nullptr;
}

void IconGenerator::HideSpoilers(CarBody& body)
{
    for (CarSpoiler* spoiler : body.Spoilers())
        spoiler->Hide();
}

Engine::Routine IconGenerator::CreateBodyIconsFor(
    IconGenerator* self, const StaticData::CarModelData* model, CarBody* body)
{
    for (const StaticData::CarPartData& kit : model->BodyKits) {
        if (kit.Id == 0)
            continue;
        body->SetBodyKit(kit.Id);
        self->SaveIcon(BodyKitPath, model->CarModel, kit.Id);
        co_await Engine::WaitForFrame();
    }
    co_await Engine::WaitForFrame();
}

Engine::Routine IconGenerator::ForAllBodyKits()
{
    // Into the frame loop first, so every shot is taken inside a frame and
    // drawn by it (a walk started between frames would move on before the
    // first frame draws its first shot).
    co_await Engine::WaitForFrame();
    CarsGrid* grid = _carsGrid.Get();
    if (!grid)
        co_return;
    for (const StaticData::CarModelData* model : _carModels) {
        CarBody* body = BodyOf(grid->SelectModel(model->CarModel));
        if (!body)
            continue;
        HideSpoilers(*body);
        co_await CreateBodyIconsFor(this, model, body);
    }
}

Engine::Routine IconGenerator::BodiesForCurrentModel()
{
    // Into the frame loop first, so every shot is taken inside a frame and
    // drawn by it (a walk started between frames would move on before the
    // first frame draws its first shot).
    co_await Engine::WaitForFrame();
    CarsGrid* grid = _carsGrid.Get();
    if (!grid)
        co_return;
    for (const StaticData::CarModelData* model : _carModels) {
        if (model->CarModel != grid->CarId)
            continue;
        if (CarBody* body = BodyOf(grid->GetCurrentModel())) {
            HideSpoilers(*body);
            co_await CreateBodyIconsFor(this, model, body);
        }
    }
}

Engine::Routine IconGenerator::CreateAllCarModels()
{
    // Into the frame loop first, so every shot is taken inside a frame and
    // drawn by it (a walk started between frames would move on before the
    // first frame draws its first shot).
    co_await Engine::WaitForFrame();
    CarsGrid* grid = _carsGrid.Get();
    if (!grid)
        co_return;
    for (const StaticData::CarModelData* model : grid->Models()) {
        if (!grid->SelectModel(model->CarModel))
            continue;
        SaveIcon(CarModelPath, model->CarModel, 0);
        co_await Engine::WaitForFrame();
    }
    co_await Engine::WaitForFrame();
}

} // namespace CodeBase::Cars::Core
