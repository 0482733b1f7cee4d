/*
 * Copies the label's text and font size to a second label and switches that label's object on and
 * off with this component.
 */
#include "ui/TextShadow.h"

#include "engine/scene/Object.h"

namespace CodeBase::UI {

void TextShadow::OnEnable()
{
    if (Engine::Text* shadow = Shadow.Get())
        shadow->GetObject()->SetActive(true);
    // Syncing at once keeps a newly shown shadow from displaying old text.
    LateUpdate();
}

void TextShadow::OnDisable()
{
    if (Engine::Text* shadow = Shadow.Get())
        shadow->GetObject()->SetActive(false);
}

void TextShadow::LateUpdate()
{
    const Engine::Text* label = GetComponent<Engine::Text>();
    Engine::Text* shadow = Shadow.Get();
    if (!label || !shadow)
        return;
    // Writes happen only on a difference.
    if (shadow->GetText() != label->GetText())
        shadow->SetText(label->GetText());
    if (shadow->FontSize() != label->FontSize())
        shadow->SetFontSize(label->FontSize());
}

} // namespace CodeBase::UI
