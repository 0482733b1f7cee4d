#pragma once

// The player's records held in memory, for tests, tools and benchmarks that
// need a progress service but no saving: Save() only counts.

#include "core/AdProgress.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "core/TrialsProgress.h"

namespace CodeBase::Testing {

class InMemoryProgressService : public Services::PersistentProgress::IPersistentProgressService {
public:
    Data::PlayerProgress& Progress() override { return progress; }
    Trials::TrialsProgress& TrialsProgress() override { return trials; }
    Data::AdProgress& AdProgress() override { return ads; }
    void Save() override { ++saves; }
    void Load() override { }
    void SaveTrialsProgress() override { }
    void LoadTrialsProgress() override { }
    void SaveAdProgress() override { }
    void LoadAdProgress() override { }

    Data::PlayerProgress progress;
    Trials::TrialsProgress trials;
    Data::AdProgress ads;
    int saves = 0;
};

} // namespace CodeBase::Testing
