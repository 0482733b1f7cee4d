#pragma once

#include <deque>

#include "core/CarData.h"
#include "core/CarModelId.h"
#include "core/LocationProgress.h"
#include "core/OwnedItems.h"
#include "core/PlayerMoney.h"
#include "core/PlayerStats.h"
#include "engine/base/Event.h"

namespace CodeBase::Data {

// The player's record, saved under "progress". The public fields are the
// saved keys, in order. Subsystems change it in place and ask the progress
// service to save it; it never saves itself.
//
// PlayerCars is never empty in a record the game holds: a new record starts
// with the first car, and loading repairs a stored record without cars.
class PlayerProgress {
public:
    // The values a field keeps when its key is missing from a stored text: a
    // first campaign race, no coins, no cars, no location (the load step
    // repairs the last two).
    PlayerProgress() = default;

    int LevelId = 1; // next campaign race
    int Scores = 0; // running campaign score; a lost race clears it
    int BestScores = 0; // highest Scores ever reached
    Data::OwnedItems OwnedItems;
    PlayerMoney Money;
    CarModelId CurrentModelId = CarModelId::Corsair69;
    // One per owned model, in the order obtained. A deque, so a car held by
    // reference stays valid while cars are added.
    std::deque<CarData> PlayerCars;
    LocationProgress Location;
    PlayerStats Stats;

    // Raised after a car was appended to PlayerCars. Not saved.
    Engine::Event<CarModelId> CarAdded;

    // The first car of the current model, or the first owned car when the
    // current model is not owned (CurrentModelId is left alone). Throws
    // std::logic_error when PlayerCars is empty.
    CarData& GetCurrentCarData();
    const CarData& GetCurrentCarData() const;
    // The first car of that model, or null.
    CarData* GetCarData(CarModelId modelId);
    const CarData* GetCarData(CarModelId modelId) const;
    bool ModelExisted(CarModelId modelId) const;

    // Appends a new car of that model, then raises CarAdded; a model
    // already owned is left as it is (no second record, no event).
    void AddCar(CarModelId modelId);
    // AddCar, then makes it the current model.
    void OwnCar(CarModelId modelId);

    // One race further: LevelId and the current location's level both rise by
    // one.
    void NextLevel();
    void AddCurrentCarScores(int scores);
    void CheckBestScores();
    void ResetScores() { Scores = 0; }
};

} // namespace CodeBase::Data
