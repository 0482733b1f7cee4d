#include "ui/PlayerNameInput.h"

#include <string>

#include "core/UserGameData.h"
#include "engine/base/Log.h"
#include "engine/prefs/IPreferenceStore.h"
#include "engine/ui/InputField.h"

namespace CodeBase::UI {

void PlayerNameInput::Awake()
{
    auto* field = GetComponent<Engine::InputField>();
    if (!field)
        return;
    field->SetCharacterLimit(static_cast<int>(Data::UserGameData::MaxNameLength));
    _endEdit = field->OnEndEdit().Subscribe([this](const std::string& text) { OnEndEdit(text); });
}

void PlayerNameInput::Start()
{
    if (auto* field = GetComponent<Engine::InputField>())
        field->SetTextWithoutNotify(Data::UserGameData::UserName);
}

void PlayerNameInput::OnEndEdit(const std::string& text)
{
    using Data::UserGameData;
    if (_preferences) {
        UserGameData::SaveUserName(*_preferences, text);
        // A name is small and typed rarely: written out now rather than at
        // the next record save, so closing the app right after keeps it.
        if (!_preferences->Flush())
            Engine::Log::Warning("UI", "The player's name could not be written out; it is kept for this run");
    } else {
        UserGameData::UserName = UserGameData::SanitizeName(text);
    }
    if (auto* field = GetComponent<Engine::InputField>())
        field->SetTextWithoutNotify(UserGameData::UserName);
}

} // namespace CodeBase::UI
