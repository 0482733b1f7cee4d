#include "core/LocalizedText.h"

#include "core/ILocalizationService.h"

namespace CodeBase::Services::Localization {

void LocalizedText::Construct(ILocalizationService& localization)
{
    _localization = &localization;
}

void LocalizedText::Show()
{
    if (!_localization || !_setText)
        return;
    const Language* current = _localization->CurrentLanguage();
    if (!current)
        return;
    const std::string text = Entry.GetTranslationFor(*current);
    if (!text.empty())
        _setText(text);
}

void LocalizedText::Follow()
{
    if (_localization)
        _languageChanged = _localization->LanguageChanged().Subscribe([this] { Show(); });
    Show();
}

void LocalizedText::Start()
{
    _started = true;
    Follow();
}

// A label hidden and shown again (a dialog page turned) must keep following
// the language, so it subscribes again on every enable after its start.
void LocalizedText::OnEnable()
{
    if (_started)
        Follow();
}

void LocalizedText::OnDisable()
{
    _languageChanged.Reset();
}

} // namespace CodeBase::Services::Localization
