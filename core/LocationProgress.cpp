/*
 * Reads and raises the player's level in the current location. Level and NextLevel go through
 * Selected, which finds the entry of All whose Type equals Current and remembers its index.
 * Current and All are public and can change without notice, so a remembered index is checked
 * against both before it is used. UnlockLocation only appends, which leaves a remembered index
 * valid.
 */
#include "core/LocationProgress.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace CodeBase::Data {

// The cache is an index into this record's own list, so a copy starts
// without it rather than pointing into the original.
LocationProgress::LocationProgress(const LocationProgress& other)
    : Current(other.Current)
    , All(other.All)
{
}

LocationProgress& LocationProgress::operator=(const LocationProgress& other)
{
    Current = other.Current;
    All = other.All;
    _selected = -1;
    return *this;
}

LocationProgress LocationProgress::Create(int level)
{
    LocationProgress progress;
    progress.All.emplace_back(LocationType::SkyCity, level);
    progress.Current = LocationType::SkyCity;
    return progress;
}

const LocationLevel& LocationProgress::Selected() const
{
    // The range test must come first, since All may have shrunk. With All holding SkyCity and Port
    // and Current Port, index 1 passes; once Current is SkyCity the Type test fails and the search
    // runs again.
    const bool cached = _selected >= 0 && static_cast<std::size_t>(_selected) < All.size()
        && All[static_cast<std::size_t>(_selected)].Type == Current;
    if (!cached) {
        const auto found = std::find_if(
            All.begin(), All.end(), [this](const LocationLevel& entry) { return entry.Type == Current; });
        if (found == All.end()) {
            _selected = -1;
            throw std::logic_error("Location progress has no entry for its current location "
                + std::string(ToString(Current)) + " (" + std::to_string(static_cast<int>(Current)) + ").");
        }
        _selected = found - All.begin();
    }
    return All[static_cast<std::size_t>(_selected)];
}

LocationLevel& LocationProgress::Selected()
{
    // Casting const away is legal here because this overload runs only on a non-const object,
    // whose entries are non-const too.
    return const_cast<LocationLevel&>(static_cast<const LocationProgress&>(*this).Selected());
}

int LocationProgress::Level() const
{
    return Selected().Level;
}

int LocationProgress::HighestLevel() const
{
    int highest = 0;
    for (const LocationLevel& entry : All)
        highest = std::max(highest, entry.Level);
    return highest;
}

void LocationProgress::NextLevel()
{
    // A plain increment would be undefined behaviour at the largest int.
    Selected().Level = Engine::Mathf::SaturatingAdd(Selected().Level, 1);
}

bool LocationProgress::IsUnlocked(LocationType type) const
{
    return std::any_of(All.begin(), All.end(), [type](const LocationLevel& entry) { return entry.Type == type; });
}

void LocationProgress::UnlockLocation(LocationType type, int defaultLevelId)
{
    if (!IsUnlocked(type))
        All.emplace_back(type, defaultLevelId);
}

} // namespace CodeBase::Data
