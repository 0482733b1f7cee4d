/*
 * Declares the settings holder that stands between the save service and the code that edits the
 * settings in place.
 */
#pragma once

#include <optional>

#include "core/ISaveLoadService.h"
#include "core/ISettingsService.h"

namespace CodeBase::Services::Settings {

class SettingsService final : public ISettingsService {
public:
    explicit SettingsService(SaveLoad::ISaveLoadService& saveLoadService);

    Data::PlayerGameSettings& Settings() override;
    void Load() override;
    void Save() override;

private:
    SaveLoad::ISaveLoadService& _saveLoadService;
    // Empty until the first Load(); until then Settings() and Save() throw std::logic_error.
    std::optional<Data::PlayerGameSettings> _settings;
};

} // namespace CodeBase::Services::Settings
