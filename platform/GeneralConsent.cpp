#include "platform/GeneralConsent.h"

#include "engine/prefs/IPreferenceStore.h"

namespace CodeBase::Platform {

ConsentState GeneralConsent::State(const Engine::IPreferenceStore& preferences)
{
    switch (preferences.GetInt(Key, 0)) {
    case 1: return ConsentState::Yes;
    case 2: return ConsentState::No;
    default: return ConsentState::Unknown;
    }
}

bool GeneralConsent::IsNotAccepted(const Engine::IPreferenceStore& preferences)
{
    return State(preferences) != ConsentState::Yes;
}

void GeneralConsent::Accept(Engine::IPreferenceStore& preferences)
{
    preferences.SetInt(Key, 1);
    // Flushed at once: a player who accepted must not be asked again because
    // the game was closed before the next save.
    preferences.Flush();
}

} // namespace CodeBase::Platform
