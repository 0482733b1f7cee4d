#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/CarPosition.h"
#include "engine/math/Vector3.h"
#include "track/ICheckpoint.h"
#include "track/TrackPath.h"

namespace CodeBase::Logic::Track {

// Where every car stands when a race starts, and again when it restarts from
// the last checkpoint the player passed.
//
// The start grid lies behind the start gate, in three lanes at absolute world
// X 0, 3.5 and -3.5, all cars facing +Z:
//
//     drivers | Z offsets from the gate of drivers 0, 1, 2, 3, 4
//        1    | -23
//        2    | -19, -7
//        3    | -31, -19, -7
//        4    | -43, -31, -19, -7
//        5    | -55, -43, -31, -19, -7
//
// A restart puts driver k on the road (k x 25 + 18) m behind the checkpoint.
class TrackStartPosition {
public:
    static constexpr float LaneWidth = 3.5f;
    static constexpr float SingleDriverOffset = -23.0f;
    static constexpr float RowSpacing = 12.0f;
    static constexpr float FrontRowOffset = 5.0f;
    static constexpr float RestartSpacing = 25.0f;
    static constexpr float RestartBehind = 18.0f;

    // The checkpoints, when set, must live as long as this grid (they belong
    // to the same track).
    TrackStartPosition(std::shared_ptr<const TrackPath> path, const Engine::Vector3& startGate, int driversNumber);

    // The pose of driver `driverId` (0 is the player). `at` is the number of
    // the last checkpoint passed (from 1); 0 or less starts at the gate. A
    // number past the last checkpoint uses the last one; without checkpoints
    // every request gets the gate slot.
    Data::CarPosition For(int driverId, int at) const;
    void SetCheckpoints(std::vector<const ICheckpoint*> checkpoints);
    // The checkpoint list is unset or empty.
    bool NoCheckpoints() const;
    // The Z offset of the driver's grid slot from the gate.
    float OffsetFromStartGateFor(int driverId) const;

    int DriversNumber() const { return _driversNumber; }
    const Engine::Vector3& StartGate() const { return _startGate; }

private:
    Data::CarPosition GateSlot(int driverId) const;
    Data::CarPosition CheckpointSlot(int driverId, int at) const;

    std::shared_ptr<const TrackPath> _path;
    Engine::Vector3 _startGate;
    int _driversNumber;
    std::optional<std::vector<const ICheckpoint*>> _checkpoints;
};

} // namespace CodeBase::Logic::Track
