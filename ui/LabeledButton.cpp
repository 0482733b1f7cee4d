/*
 * Writes the button's text, doing nothing when no label is attached.
 */
#include "ui/LabeledButton.h"

#include "engine/ui/Text.h"

namespace CodeBase::UI {

void LabeledButton::UpdateLabel(const std::string& text)
{
    if (Engine::Text* label = Label.Get())
        label->SetText(text);
}

} // namespace CodeBase::UI
