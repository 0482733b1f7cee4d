/*
 * Holds the player, trials and ad records in memory between the save service and the game. Each
 * record must be loaded before it is read or saved; until then its accessor throws. Loading takes
 * the stored record or makes a fresh one, and a stored player record passes through Mend first.
 * Neither fresh nor mended records are written back until a save is called.
 */
#include "core/PersistentProgressService.h"

#include <stdexcept>
#include <string>
#include <variant>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::PersistentProgress {

using namespace CodeBase::Data;

namespace {
constexpr std::string_view LogTag = "Save Load";

// The name goes into the message only, to tell which load was left out.
template <typename T> T& Held(const std::unique_ptr<T>& record, const char* name)
{
    if (!record)
        throw std::logic_error(std::string("The ") + name + " record was read before it was loaded.");
    return *record;
}
} // namespace

PersistentProgressService::PersistentProgressService(
    SaveLoad::ISaveLoadService& saveLoadService, StaticData::IStaticDataService& staticData)
    : _saveLoadService(saveLoadService)
    , _staticData(staticData)
{
}

PlayerProgress& PersistentProgressService::Progress()
{
    return Held(_progress, "player");
}

Trials::TrialsProgress& PersistentProgressService::TrialsProgress()
{
    return Held(_trialsProgress, "trials");
}

AdProgress& PersistentProgressService::AdProgress()
{
    return Held(_adProgress, "ad");
}

void PersistentProgressService::Save()
{
    // Progress throws when nothing is loaded, so a save made too early cannot overwrite the stored
    // record.
    _saveLoadService.SavePlayerProgress(Progress());
}

void PersistentProgressService::Load()
{
    std::optional<PlayerProgress> stored = _saveLoadService.LoadPlayerProgress();
    if (!stored) {
        _progress = std::make_unique<PlayerProgress>(NewPlayerProgress());
        return;
    }
    Mend(*stored);
    // This replaces the record object, so a reference obtained from Progress before a second Load
    // dangles afterwards.
    _progress = std::make_unique<PlayerProgress>(std::move(*stored));
}

void PersistentProgressService::SaveTrialsProgress()
{
    _saveLoadService.SaveTrialsProgress(TrialsProgress());
}

void PersistentProgressService::LoadTrialsProgress()
{
    std::optional<Trials::TrialsProgress> stored = _saveLoadService.LoadTrialsProgress();
    _trialsProgress = std::make_unique<Trials::TrialsProgress>(stored ? std::move(*stored) : Trials::TrialsProgress{});
}

void PersistentProgressService::SaveAdProgress()
{
    _saveLoadService.SaveAdProgress(AdProgress());
}

void PersistentProgressService::LoadAdProgress()
{
    std::optional<Data::AdProgress> stored = _saveLoadService.LoadAdProgress();
    _adProgress = std::make_unique<Data::AdProgress>(stored ? std::move(*stored) : Data::AdProgress{});
}

PlayerProgress PersistentProgressService::NewPlayerProgress() const
{
    PlayerProgress progress;
    progress.LevelId = DefaultLevelId;
    progress.Scores = 0;
    progress.BestScores = 0;
    progress.Money = PlayerMoney(DefaultCoinsCount);
    progress.CurrentModelId = CarModelId::Corsair69;
    progress.PlayerCars.emplace_back(CarModelId::Corsair69);
    // Corsair69 is already in the list, so it is skipped here; a catalogue that marks it as owned
    // from the start would otherwise give it twice. Null entries are passed over.
    for (const CodeBase::StaticData::CarModelData* model : _staticData.AllCarModels()) {
        if (model && model->CarModel != CarModelId::Corsair69
            && std::holds_alternative<CodeBase::StaticData::OwnedFromStart>(model->Obtain))
            progress.PlayerCars.emplace_back(model->CarModel);
    }
    progress.Location = LocationProgress::Create(DefaultLevelId);
    return progress;
}

void PersistentProgressService::Mend(PlayerProgress& progress)
{
    if (progress.PlayerCars.empty()) {
        progress.PlayerCars.emplace_back(CarModelId::Corsair69);
        progress.CurrentModelId = CarModelId::Corsair69;
        Engine::Log::Warning(LogTag, "The stored player record owned no car; the first car was given back.");
    }

    LocationProgress& location = progress.Location;
    // Undefined has to be ruled out first: it normally has no entry either, and adding one would
    // disturb a record that start-up still has to convert.
    if (location.Current != LocationType::Undefined && !location.IsUnlocked(location.Current)) {
        // LevelId is the level reached in SkyCity. A record with LevelId 33 gets SkyCity back at
        // 33, but a missing Port starts at 1.
        const int level = location.Current == LocationType::SkyCity ? progress.LevelId : DefaultLevelId;
        location.All.emplace_back(location.Current, level);
        Engine::Log::Warning(LogTag,
            Engine::Format(
                "The stored player record had no entry for its location {0} ({1}); it was added at level {2}.",
                ToString(location.Current), static_cast<int>(location.Current), level));
    }
}

} // namespace CodeBase::Services::PersistentProgress
