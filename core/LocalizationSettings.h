#pragma once

#include "core/Language.h"
#include "core/LanguageDatabase.h"
#include "engine/base/Event.h"

namespace CodeBase::Services::Localization {

// Authored at "StaticData/Localization/LocalizationSettings": which languages
// exist, the one used when the device's language is not among them, and a
// test mode that forces one language.
//
// The record is read-only for the run, but others follow its two events, so
// they can be subscribed to through a const reference.
class LocalizationSettings {
public:
    LocalizationSettings();

    bool TestMode = false; // use TestLanguage whatever the device says
    Language TestLanguage; // English unless authored
    Language DefaultLanguage; // English unless authored
    LanguageDatabase Languages; // the game's 13 unless authored

    // Raises Changed.
    void NotifySettingsChanged() const;
    // The data editor's change of the test language: sets it, logs
    // "Settings: Update Language" and raises LanguageChanged.
    void SetTestLanguage(const Language& language);

    Engine::Event<>& Changed() const { return _changed; }
    Engine::Event<>& LanguageChanged() const { return _languageChanged; }

private:
    mutable Engine::Event<> _changed;
    mutable Engine::Event<> _languageChanged;
};

} // namespace CodeBase::Services::Localization
