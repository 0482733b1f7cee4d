#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LocationType.h"

namespace CodeBase::Tools {

struct TrackValidatorOptions {
    std::filesystem::path DataDir; // the data folder: the track record and the part templates
    std::vector<int> Races; // race numbers, checked in this order
    std::vector<Data::LocationType> Locations{Data::LocationType::SkyCity, Data::LocationType::Port};
};

// Builds races of the location plans headless (null renderer, a physics
// world) from a data folder, exactly as the game's track factory builds a
// trial track (every feature slot's builder registered by
// TrackFeatures::RegisterAll), and checks what came out:
//
//   plan      every part array holds at least what the plan's tables reach
//             (and one), the start and finish parts are named, no
//             development track replaces the plans;
//   parts     every template the race names loads and is of its kind (start,
//             race, finish); the start part has its race gate, the finish
//             part a "finish" trigger volume;
//   chain     each part's road ends where the next part's road begins (within
//             the vertical offsets of the placement) and heading the same way;
//   progress  the share of the track rises along the road from the start gate
//             to the finish and reaches the end;
//   route     the computer drivers' route from the start gate reaches the
//             finish (TrackChecks::RouteReachesFinish);
//   placement on races with checkpoints, checkpoint placement ends by the
//             plain rule at the closest and the widest spacing
//             (TrackChecks::CheckpointPlacementEnds);
//   height    no road point lies below the finish's fall limit (a car that low
//             has lost the race);
//   reserved  on races with checkpoints, no merged reserved stretch is long
//             enough to stall checkpoint placement at the closest spacing;
//   ground    the car's ground ray finds road under the centre line of every
//             part, except in its authored gaps.
//
// Each failure is one line "<Location> race <n>[ part <k> '<path>']: <what>"
// (part 0 is the start part); from race 10 on the Port races also print
// their drawn choice ("Race: 12: |  Hard_0 | ..."). A summary line ends the
// run. Logging of the game code is collected, not printed: an error it logs
// while a race is chosen or built is a failure of that race.
class TrackValidator {
public:
    // Checkpoints are spaced 130 m apart at the lowest difficulty (up to 180
    // m); a merged reserved stretch of twice that pushes every candidate back
    // to its own beginning.
    static constexpr float ClosestCheckpointSpacing = 130.0f;
    // Parts of a car's ground ray: from this high above the road, this far down.
    static constexpr float GroundRayLift = 0.5f;
    static constexpr float GroundRayLength = 2.5f;

    explicit TrackValidator(TrackValidatorOptions options);

    // Runs every check, writing the lines to `out` as they come. Returns the
    // number of failures.
    int Run(std::ostream& out);
    const std::vector<std::string>& Failures() const { return _failures; }

    // "1-300", "12", "1-30,50,100-110": the races in that order; nullopt for
    // anything else (a race below 1, a range that runs backwards).
    static std::optional<std::vector<int>> ParseRaces(std::string_view text);

private:
    struct Context;
    void CheckLocation(Context& context, Data::LocationType location, std::ostream& out);
    void CheckRace(Context& context, Data::LocationType location, int race, std::ostream& out);
    void Fail(std::ostream& out, std::string line);

    TrackValidatorOptions _options;
    std::vector<std::string> _failures;
};

} // namespace CodeBase::Tools
