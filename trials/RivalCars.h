#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/RemoteCarData.h"
#include "race/RaceFwd.h"

namespace CodeBase::Trials {

// Trial stages race cars only: a rival on a motorbike gets a random car look
// (up to 16 draws; after 16 motorbikes in a row it keeps its bike).
class RivalCars {
public:
    static constexpr int MaxAttempts = 16;

    // `randomLook`: a random rival's look, as the game factory draws it.
    explicit RivalCars(std::function<Data::RemoteCarData()> randomLook)
        : _randomLook(std::move(randomLook))
    {
    }

    void ReplaceBikes(const std::vector<Race::RivalBrain*>& rivals) const;
    // A look that is not a motorbike, or none after MaxAttempts motorbikes.
    std::optional<Data::RemoteCarData> PickCarLook() const;

private:
    std::function<Data::RemoteCarData()> _randomLook;
};

} // namespace CodeBase::Trials
