#pragma once

#include <string>
#include <string_view>

#include "core/IGameSound.h"
#include "engine/prefs/PrefsFwd.h"

namespace CodeBase::Services::Sound {

// What both channels share: the switch, its preference value and the event.
// The stored switch is written without flushing the store; the next record
// save or the app pausing writes it out.
class GameSound : public IGameSound {
public:
    bool IsEnabled() const override { return _isEnabled; }
    Engine::Event<>& StatusChanged() override { return _statusChanged; }
    void Enable() override;
    void Disable() override;
    void Initialize() override;

    const std::string& PreferenceKey() const { return _key; }

protected:
    GameSound(std::string key, Engine::IPreferenceStore& preferences);

private:
    void Switch(bool enabled);

    std::string _key;
    Engine::IPreferenceStore& _preferences;
    bool _isEnabled = true;
    Engine::Event<> _statusChanged;
};

} // namespace CodeBase::Services::Sound
