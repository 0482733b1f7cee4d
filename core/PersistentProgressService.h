#pragma once

#include <memory>

#include "core/IPersistentProgressService.h"
#include "core/ISaveLoadService.h"
#include "core/IStaticDataService.h"

namespace CodeBase::Services::PersistentProgress {

// Loading also mends what a stored player record cannot be played with:
// - no cars at all: the first car (Corsair69) is given back and made current;
// - a current location without its entry in Location.All: the entry is added
//   (SkyCity at the record's LevelId, any other location at level 1).
// A record from before locations existed (Current Undefined) is left for the
// start-up step, which rebuilds its location from the migrated LevelId.
class PersistentProgressService final : public IPersistentProgressService {
public:
    static constexpr int DefaultCoinsCount = 0;
    static constexpr int DefaultLevelId = 1;

    PersistentProgressService(SaveLoad::ISaveLoadService& saveLoadService, StaticData::IStaticDataService& staticData);

    Data::PlayerProgress& Progress() override;
    Trials::TrialsProgress& TrialsProgress() override;
    Data::AdProgress& AdProgress() override;

    void Save() override;
    void Load() override;
    void SaveTrialsProgress() override;
    void LoadTrialsProgress() override;
    void SaveAdProgress() override;
    void LoadAdProgress() override;

    // The record of a player's first run: level 1, no coins, Corsair69 first
    // and current, then every other catalogue model owned from the start (in
    // catalogue order), SkyCity at level 1.
    Data::PlayerProgress NewPlayerProgress() const;

private:
    static void Mend(Data::PlayerProgress& progress);

    SaveLoad::ISaveLoadService& _saveLoadService;
    StaticData::IStaticDataService& _staticData;
    std::unique_ptr<Data::PlayerProgress> _progress;
    std::unique_ptr<Trials::TrialsProgress> _trialsProgress;
    std::unique_ptr<Data::AdProgress> _adProgress;
};

} // namespace CodeBase::Services::PersistentProgress
