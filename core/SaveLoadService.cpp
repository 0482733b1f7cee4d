/*
 * Saves each record as JSON text under its own key and reads it back as an optional. Every save
 * goes through Store and every load through Read, so flushing, logging and damage handling are the
 * same for all records. A load that finds damage first copies the raw text to a side key, because
 * the next save replaces the text under the main key.
 */
#include "core/SaveLoadService.h"

#include <vector>

#include "core/StringExtensions.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace CodeBase::Services::SaveLoad {

using namespace CodeBase::Data;
using CodeBase::Trials::TrialsProgress;

namespace {
// Enough for any number of incidents a player will ever have; past it the
// last copy is overwritten rather than the store filling up.
constexpr int MaxCorruptCopies = 100;
} // namespace

SaveLoadService::SaveLoadService(Logging::ILogService& logService, Engine::IPreferenceStore& preferences)
    : _logService(logService)
    , _preferences(preferences)
{
}

void SaveLoadService::Store(std::string_view key, const std::string& json)
{
    _preferences.SetString(key, json);
    // Follows the write, so each save asks the store to persist at once instead of waiting for a
    // later flush.
    _preferences.Flush();
}

template <typename TRecord>
std::optional<TRecord> SaveLoadService::Read(std::string_view key, std::string_view logPrefix)
{
    const std::string text = _preferences.GetString(key);
    // Logged before parsing, so text that turns out unreadable appears in the log too; an empty
    // prefix turns this off.
    if (!logPrefix.empty())
        _logService.Write(Tag, std::string(logPrefix) + text);
    // Empty text counts as nothing stored: no copy is kept and no error is logged.
    if (text.empty())
        return std::nullopt;

    std::vector<std::string> problems;
    std::optional<TRecord> record = Extensions::ToDeserialized<TRecord>(text, &problems);
    if (!record) {
        KeepUnreadable(key, text, "it is not a JSON object; starting from a fresh record");
        return std::nullopt;
    }
    // A partly readable record is still returned, with defaults in place of the bad values. Saving
    // it would erase the originals, hence the copy.
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            Engine::Log::Warning(Tag, problem);
        KeepUnreadable(key, text, "some values could not be read and kept their defaults");
    }
    return record;
}

void SaveLoadService::KeepUnreadable(std::string_view key, const std::string& text, std::string_view why)
{
    std::string copyKey = std::string(key) + std::string(CorruptSuffix);
    // Takes the first key that is free or already holds this same text, so loading one damaged
    // record repeatedly does not pile up copies. The names run from the bare suffix through ".1"
    // to ".99", 100 in all; when every one holds other text, ".99" is overwritten.
    for (int n = 1; n < MaxCorruptCopies && _preferences.HasKey(copyKey) && _preferences.GetString(copyKey) != text;
         ++n)
        copyKey = std::string(key) + std::string(CorruptSuffix) + "." + std::to_string(n);

    _preferences.SetString(copyKey, text);
    // The result only changes the wording of the error; loading goes on either way.
    const bool flushed = _preferences.Flush();
    Engine::Log::Error(Tag,
        Engine::Format("The stored \"{0}\" record could not be read ({1}). Its text is kept under \"{2}\"{3}.", key,
            why, copyKey, flushed ? "" : ", not yet flushed"));
}

void SaveLoadService::SavePlayerProgress(const PlayerProgress& progress)
{
    // Each save and its load must name the same key and record type, since the stored text is
    // parsed as whatever type the load asks for.
    Store(PlayerProgressKey, Extensions::ToJson(progress));
}

std::optional<PlayerProgress> SaveLoadService::LoadPlayerProgress()
{
    return Read<PlayerProgress>(PlayerProgressKey, "Progress data: ");
}

void SaveLoadService::SaveGiftProgress(const GiftProgress& gift)
{
    Store(GiftProgressKey, Extensions::ToJson(gift));
}

std::optional<GiftProgress> SaveLoadService::LoadGiftProgress()
{
    // The empty prefix keeps this record's text out of the log.
    return Read<GiftProgress>(GiftProgressKey, {});
}

std::optional<PlayerGameSettings> SaveLoadService::LoadPlayerSettings()
{
    return Read<PlayerGameSettings>(PlayerSettingsKey, {});
}

void SaveLoadService::SavePlayerSettings(const PlayerGameSettings& settings)
{
    Store(PlayerSettingsKey, Extensions::ToJson(settings));
}

void SaveLoadService::SaveTrialsProgress(const TrialsProgress& trials)
{
    Store(TrialsProgressKey, Extensions::ToJson(trials));
}

std::optional<TrialsProgress> SaveLoadService::LoadTrialsProgress()
{
    return Read<TrialsProgress>(TrialsProgressKey, "Trials data: ");
}

void SaveLoadService::SaveAdProgress(const AdProgress& ads)
{
    Store(AdProgressKey, Extensions::ToJson(ads));
}

std::optional<AdProgress> SaveLoadService::LoadAdProgress()
{
    return Read<AdProgress>(AdProgressKey, "Ad data: ");
}

} // namespace CodeBase::Services::SaveLoad
