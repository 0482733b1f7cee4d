/*
 * Keeps a text label showing the translation of its key. Key and service may come in either order,
 * since SetKey and Construct both end in Refresh, which waits until both are present.
 */
#include "ui/LocalizedLabel.h"

#include "core/ILocalizationService.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void LocalizedLabel::Construct(Services::Localization::ILocalizationService& localization)
{
    _languageChanged.Reset();
    _localization = &localization;
    // The callback holds this object, so the subscription must not outlive it; OnDestroy ends it.
    _languageChanged = localization.LanguageChanged().Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizedLabel::SetKey(std::string key)
{
    _key = std::move(key);
    Refresh();
}

Engine::Text* LocalizedLabel::Label() const
{
    // May be null when the object has no Text, which Refresh tolerates.
    return _text ? _text : GetComponent<Engine::Text>();
}

void LocalizedLabel::Refresh()
{
    Engine::Text* label = Label();
    if (!label || _key.empty() || !_localization)
        return;
    if (!_localization->Contains(_key)) {
        Engine::Log::Error("UI", "Localization key " + _key + " is missing for label " + GetObject()->Name());
        return;
    }
    label->SetText(_localization->Translate(_key));
}

} // namespace CodeBase::UI
