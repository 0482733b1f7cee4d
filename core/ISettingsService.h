#pragma once

#include "core/IService.h"
#include "core/PlayerGameSettings.h"
#include "engine/base/Event.h"

namespace CodeBase::Services::Settings {

// The player's settings record. The camera settings screen edits Settings()
// in place and calls Save.
class ISettingsService : public Infrastructure::Services::IService {
public:
    // Throws std::logic_error before the first Load.
    virtual Data::PlayerGameSettings& Settings() = 0;
    // The stored record, or the default record when none is stored.
    virtual void Load() = 0;
    // Stores the record under "settings" (flushed), then raises
    // CameraSettingsChanged.
    virtual void Save() = 0;

    Engine::Event<> CameraSettingsChanged;
};

} // namespace CodeBase::Services::Settings
