#include "core/GameSound.h"

#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Services::Sound {

GameSound::GameSound(std::string key, Engine::IPreferenceStore& preferences)
    : _key(std::move(key))
    , _preferences(preferences)
{
}

void GameSound::Enable()
{
    Switch(true);
}

void GameSound::Disable()
{
    Switch(false);
}

void GameSound::Switch(bool enabled)
{
    _isEnabled = enabled;
    _statusChanged.Invoke();
    // A handler may have switched the channel again; what is stored is the
    // switch as it stands now, so the stored value never contradicts it.
    _preferences.SetInt(_key, _isEnabled ? 1 : 0);
}

void GameSound::Initialize()
{
    _isEnabled = _preferences.GetInt(_key, 1) == 1;
}

} // namespace CodeBase::Services::Sound
