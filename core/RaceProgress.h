#pragma once

#include <algorithm>

namespace CodeBase::Data {

// The highest checkpoint passed in the current race; never saved.
class RaceProgress {
public:
    int CheckpointId() const { return _checkpointId; }

    void Reset() { _checkpointId = 0; }
    // Passing an earlier checkpoint again never lowers the record.
    void EnterCheckpoint(int id) { _checkpointId = std::max(_checkpointId, id); }

private:
    int _checkpointId = 0;
};

} // namespace CodeBase::Data
