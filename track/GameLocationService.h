#pragma once

#include <functional>

#include "core/IPersistentProgressService.h"
#include "core/LocationProgress.h"
#include "track/IGameLocationService.h"

namespace CodeBase::Logic::Track {

// Switches and unlocks campaign locations in the player's record, saving
// after each change. A switch then enters the game-loop state, which tears
// the race down and builds the next one in the new location:
//
//     GameLocationService service(progress, [&machine] { machine.Enter<GameLoopState>(); });
//
// (the loop state lives above this layer, so the composition root says how
// to enter it). Usable after Initialize. Every call reads the location from
// the progress service's current player record, so a record loaded again
// (or reset) is the one changed, never the one it replaced.
class GameLocationService final : public IGameLocationService {
public:
    GameLocationService(
        Services::PersistentProgress::IPersistentProgressService& progressService, std::function<void()> enterGameLoop);

    void Initialize() override;
    bool IsPortUnlocked() const override;
    Data::LocationType Current() const override;
    // Nothing happens while Port is locked. Otherwise SkyCity becomes Port and
    // anything else SkyCity; then save, raise Changed, enter the game loop.
    void Switch() override;
    // Nothing happens when Port is already open. Otherwise Port joins the
    // unlocked locations at level 1; then save and raise Unlocked.
    void UnlockPortLocation() override;

private:
    Data::LocationProgress& Progress() const;

    Services::PersistentProgress::IPersistentProgressService& _progressService;
    std::function<void()> _enterGameLoop;
    bool _initialized = false;
};

} // namespace CodeBase::Logic::Track
