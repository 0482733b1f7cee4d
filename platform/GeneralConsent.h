#pragma once

#include <string_view>

#include "engine/prefs/PrefsFwd.h"
#include "platform/ConsentState.h"

namespace CodeBase::Platform {

// The general consent every player accepts once: the integer preference
// "general_consent_254" (1 once accepted; missing reads 0), flushed when
// written.
class GeneralConsent {
public:
    static constexpr std::string_view Key = "general_consent_254";

    static ConsentState State(const Engine::IPreferenceStore& preferences);
    static bool IsNotAccepted(const Engine::IPreferenceStore& preferences);
    static void Accept(Engine::IPreferenceStore& preferences);
};

} // namespace CodeBase::Platform
