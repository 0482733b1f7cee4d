/*
 * Holds the player settings in memory. Load fills them from the save service, or with the defaults
 * when nothing is stored; callers edit them through the reference from Settings; Save writes them
 * and then announces the change.
 */
#include "core/SettingsService.h"

#include <stdexcept>

namespace CodeBase::Services::Settings {

SettingsService::SettingsService(SaveLoad::ISaveLoadService& saveLoadService)
    : _saveLoadService(saveLoadService)
{
}

Data::PlayerGameSettings& SettingsService::Settings()
{
    if (!_settings)
        throw std::logic_error("The player settings were read before they were loaded.");
    return *_settings;
}

void SettingsService::Load()
{
    std::optional<Data::PlayerGameSettings> stored = _saveLoadService.LoadPlayerSettings();
    _settings = stored ? std::move(*stored) : Data::PlayerGameSettings::CreateDefaultSettings();
}

void SettingsService::Save()
{
    // Going through Settings() makes a save before any load throw, so nothing is written or
    // announced.
    _saveLoadService.SavePlayerSettings(Settings());
    CameraSettingsChanged();
}

} // namespace CodeBase::Services::Settings
