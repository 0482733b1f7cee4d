#pragma once

#include <string>
#include <string_view>

#include "core/ILogService.h"
#include "core/ISaveLoadService.h"
#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Services::SaveLoad {

// The records in the preference store, one JSON text per key.
//
// A stored text that cannot be read faithfully (not JSON, or values of the
// wrong kind) never stops the game and is never thrown away: the text is
// copied to "<key>.corrupt" (or "<key>.corrupt.1", ... when an older copy is
// there), the engine log says so, and the load goes on with what could be
// read (a fresh record when nothing could). The player's progress is then
// still on disk for someone to recover by hand.
class SaveLoadService final : public ISaveLoadService {
public:
    static constexpr std::string_view PlayerProgressKey = "progress";
    static constexpr std::string_view GiftProgressKey = "gift";
    static constexpr std::string_view PlayerSettingsKey = "settings";
    static constexpr std::string_view TrialsProgressKey = "trials";
    static constexpr std::string_view AdProgressKey = "ads";
    static constexpr std::string_view Tag = "Save Load";
    // Appended to a record's key to name the copy of a text that could not be
    // read.
    static constexpr std::string_view CorruptSuffix = ".corrupt";

    SaveLoadService(Logging::ILogService& logService, Engine::IPreferenceStore& preferences);

    void SavePlayerProgress(const Data::PlayerProgress& progress) override;
    std::optional<Data::PlayerProgress> LoadPlayerProgress() override;
    void SaveGiftProgress(const Data::GiftProgress& gift) override;
    std::optional<Data::GiftProgress> LoadGiftProgress() override;
    std::optional<Data::PlayerGameSettings> LoadPlayerSettings() override;
    void SavePlayerSettings(const Data::PlayerGameSettings& settings) override;
    void SaveTrialsProgress(const Trials::TrialsProgress& trials) override;
    std::optional<Trials::TrialsProgress> LoadTrialsProgress() override;
    void SaveAdProgress(const Data::AdProgress& ads) override;
    std::optional<Data::AdProgress> LoadAdProgress() override;

private:
    void Store(std::string_view key, const std::string& json);
    template <typename TRecord> std::optional<TRecord> Read(std::string_view key, std::string_view logPrefix);
    void KeepUnreadable(std::string_view key, const std::string& text, std::string_view why);

    Logging::ILogService& _logService;
    Engine::IPreferenceStore& _preferences;
};

} // namespace CodeBase::Services::SaveLoad
