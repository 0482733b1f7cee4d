#pragma once

#include <functional>
#include <string>

#include "core/ILocalizedText.h"
#include "core/LocalizationEntry.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace CodeBase::Services::Localization {

// Shows its LocalizationEntry on a text label in the current language and
// follows language changes while it is enabled. The label is whatever the
// screen binds with SetLabel (the UI toolkit's text field); an empty
// translation leaves the label as it was.
class LocalizedText final : public Engine::Component, public ILocalizedText {
public:
    LocalizationEntry Entry; // authored

    // The label's text field: called with each text to show.
    void SetLabel(std::function<void(const std::string&)> setText) { _setText = std::move(setText); }

    void Construct(ILocalizationService& localization) override;

    // Puts the entry's translation for the current language on the label,
    // when there are a label, a service and a non-empty translation.
    void Show();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow();

    ILocalizationService* _localization = nullptr;
    std::function<void(const std::string&)> _setText;
    Engine::Subscription _languageChanged;
    bool _started = false;
};

} // namespace CodeBase::Services::Localization
