#pragma once

#include "core/AdProgress.h"
#include "core/IService.h"
#include "core/PlayerProgress.h"
#include "core/TrialsProgress.h"

namespace CodeBase::Services::PersistentProgress {

// Holds the player's records for the whole run. Each record exists once its
// load ran (reading it earlier throws std::logic_error); subsystems change it
// in place and ask for its save. A load replaces the held record, so take
// references after the start-up loads, not before.
class IPersistentProgressService : public Infrastructure::Services::IService {
public:
    virtual Data::PlayerProgress& Progress() = 0;
    virtual Trials::TrialsProgress& TrialsProgress() = 0;
    virtual Data::AdProgress& AdProgress() = 0;

    virtual void Save() = 0;
    // The stored player record, or the new-player record when none is stored.
    virtual void Load() = 0;
    virtual void SaveTrialsProgress() = 0;
    // The stored record, or an empty one.
    virtual void LoadTrialsProgress() = 0;
    virtual void SaveAdProgress() = 0;
    // The stored record, or an empty one.
    virtual void LoadAdProgress() = 0;
};

} // namespace CodeBase::Services::PersistentProgress
