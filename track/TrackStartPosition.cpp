/*
 * Works out where a car stands at the start or at a restart. For sends a request to GateSlot,
 * which needs only the gate and the driver count, or to CheckpointSlot, which samples the track
 * path. CheckpointSlot falls back to GateSlot while there is no path or no checkpoint, so
 * SetCheckpoints has to run before restarts can use the road.
 */
#include "track/TrackStartPosition.h"

#include <algorithm>

namespace CodeBase::Logic::Track {

TrackStartPosition::TrackStartPosition(
    std::shared_ptr<const TrackPath> path, const Engine::Vector3& startGate, int driversNumber)
    : _path(std::move(path))
    , _startGate(startGate)
    , _driversNumber(driversNumber)
{
}

Data::CarPosition TrackStartPosition::For(int driverId, int at) const
{
    return at <= 0 ? GateSlot(driverId) : CheckpointSlot(driverId, at);
}

void TrackStartPosition::SetCheckpoints(std::vector<const ICheckpoint*> checkpoints)
{
    _checkpoints = std::move(checkpoints);
}

bool TrackStartPosition::NoCheckpoints() const
{
    return !_checkpoints || _checkpoints->empty();
}

float TrackStartPosition::OffsetFromStartGateFor(int driverId) const
{
    if (_driversNumber < 2)
        return SingleDriverOffset;
    // The highest id stands nearest the gate and driver 0 at the back: with 3 drivers, driver 0
    // gets 3 * -12 + 5 = -31 and driver 2 gets -7. Ids must stay below the driver count, as an
    // equal one would land 5 m past the gate.
    return static_cast<float>(_driversNumber - driverId) * -RowSpacing + FrontRowOffset;
}

Data::CarPosition TrackStartPosition::GateSlot(int driverId) const
{
    // The lane is an absolute X (the gate's own X does not enter); ((k + 1)
    // mod 3) keeps its sign for negative ids too, so a bad id still lands in a lane.
    const int lane = ((driverId + 1) % 3 + 3) % 3;
    Data::CarPosition pose;
    // Lanes 0, 1 and 2 become X -3.5, 0 and 3.5, so driver 0, in lane 1, stands in the middle.
    pose.WorldPosition = Engine::Vector3(static_cast<float>(lane) * LaneWidth - LaneWidth, _startGate.y,
        _startGate.z + OffsetFromStartGateFor(driverId));
    pose.Direction = Engine::Vector3::Forward();
    return pose;
}

Data::CarPosition TrackStartPosition::CheckpointSlot(int driverId, int at) const
{
    if (NoCheckpoints() || !_path)
        return GateSlot(driverId);
    const std::vector<const ICheckpoint*>& list = *_checkpoints;
    // With two checkpoints, at = 9 gives min(8, 1) = 1. The subtractions can't wrap, because For
    // passes only at >= 1 and an empty list has already returned.
    const std::size_t index = std::min(static_cast<std::size_t>(at - 1), list.size() - 1);
    // Driver 2 at a checkpoint 200 m along restarts at 200 - (50 + 18) = 132 m. Cars line up in
    // single file here, without lanes.
    const float distance
        = list[index]->TrackDistance() - (static_cast<float>(driverId) * RestartSpacing + RestartBehind);
    const Engine::SplineSample sample = _path->GetResultAt(distance);
    Data::CarPosition pose;
    pose.WorldPosition = sample.position;
    pose.Direction = sample.forward;
    return pose;
}

} // namespace CodeBase::Logic::Track
