/*
 * Keeps the player's cars, race levels and scores in step. Car lookups share one linear search by
 * model, and the mutable overloads reuse the const ones. A car enters the list through AddCar,
 * which refuses duplicates, so the first match is the sole record of its model as long as nothing
 * writes to PlayerCars directly.
 */
#include "core/PlayerProgress.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <stdexcept>

namespace CodeBase::Data {

const CarData& PlayerProgress::GetCurrentCarData() const
{
    if (PlayerCars.empty())
        throw std::logic_error("The player record owns no car.");
    if (const CarData* current = GetCarData(CurrentModelId))
        return *current;
    return PlayerCars.front();
}

CarData& PlayerProgress::GetCurrentCarData()
{
    return const_cast<CarData&>(static_cast<const PlayerProgress&>(*this).GetCurrentCarData());
}

const CarData* PlayerProgress::GetCarData(CarModelId modelId) const
{
    const auto found = std::find_if(
        PlayerCars.begin(), PlayerCars.end(), [modelId](const CarData& car) { return car.ModelId == modelId; });
    return found == PlayerCars.end() ? nullptr : &*found;
}

CarData* PlayerProgress::GetCarData(CarModelId modelId)
{
    return const_cast<CarData*>(static_cast<const PlayerProgress&>(*this).GetCarData(modelId));
}

bool PlayerProgress::ModelExisted(CarModelId modelId) const
{
    return GetCarData(modelId) != nullptr;
}

void PlayerProgress::AddCar(CarModelId modelId)
{
    // A second record of a model would split its scores and look between
    // two entries of which only the first is ever shown or raced.
    if (ModelExisted(modelId))
        return;
    PlayerCars.emplace_back(modelId);
    // Raised after the append, so a handler finds the new car at the back of PlayerCars.
    CarAdded(modelId);
}

void PlayerProgress::OwnCar(CarModelId modelId)
{
    // CarAdded handlers still see the previous CurrentModelId. An owned model raises nothing here
    // but still becomes current.
    AddCar(modelId);
    CurrentModelId = modelId;
}

void PlayerProgress::NextLevel()
{
    LevelId = Engine::Mathf::SaturatingAdd(LevelId, 1);
    Location.NextLevel();
}

void PlayerProgress::AddCurrentCarScores(int scores)
{
    GetCurrentCarData().AddScores(scores);
}

void PlayerProgress::CheckBestScores()
{
    // Must run before ResetScores, or the finished run's score is lost to the record.
    BestScores = std::max(BestScores, Scores);
}

} // namespace CodeBase::Data
