#pragma once

#include <cstddef>
#include <vector>

#include "core/LocationLevel.h"
#include "core/LocationType.h"

namespace CodeBase::Data {

// Which location the campaign races in and how far the player got in each
// unlocked one. `All` holds at most one entry per location, in unlock order.
//
// Operations on "the current entry" use the entry of `All` whose Type equals
// Current. When there is none they throw std::logic_error: the load step gives
// every record an entry for its location before anything reads it.
class LocationProgress {
public:
    LocationProgress() = default;
    LocationProgress(const LocationProgress& other);
    LocationProgress& operator=(const LocationProgress& other);

    // A record with the one location SkyCity at `level`, SkyCity current.
    static LocationProgress Create(int level);

    LocationType Current = LocationType::Undefined;
    std::vector<LocationLevel> All;

    // Level of the current entry.
    int Level() const;
    // Highest level over all entries; 0 when there are none.
    int HighestLevel() const;
    // Raises the current entry's level by one.
    void NextLevel();
    bool IsUnlocked(LocationType type) const;
    // No check: callers pass an unlocked location.
    void SetCurrent(LocationType type) { Current = type; }
    // Appends {type, defaultLevelId} unless the location is already unlocked.
    void UnlockLocation(LocationType type, int defaultLevelId);

    // The current entry, for code that raises or reads its level in place.
    LocationLevel& Selected();
    const LocationLevel& Selected() const;

private:
    // Index into All of the current entry, looked up again whenever Current
    // or All no longer match it. Never saved; empty after a load.
    mutable std::ptrdiff_t _selected = -1;
};

} // namespace CodeBase::Data
