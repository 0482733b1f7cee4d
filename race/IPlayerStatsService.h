#pragma once

#include "core/IService.h"

namespace CodeBase::Race {

// The lifetime counters in the player record (wins, losses, tricks, water
// falls, eliminations).
class IPlayerStatsService : public Infrastructure::Services::IService {
public:
    virtual void RegisterWin() = 0;
    // Takes the player record's counters and starts counting eliminations. A
    // second call does nothing.
    virtual void Initialize() = 0;
    virtual void RegisterTrick() = 0;
    // A lost race; `finished` when the car still crossed the line.
    virtual void RegisterLoss(bool finished) = 0;
};

} // namespace CodeBase::Race
