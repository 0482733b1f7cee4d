/*
 * Shows either the race number or the finish flag, never both: Init makes that choice, colours the
 * block and places it, while UpdateState changes only the number's text. Parts that are not
 * authored are skipped one by one.
 */
#include "ui/RaceProgressBlock.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void RaceProgressBlock::Awake()
{
    // The bar may have set the block up before the block itself woke.
    if (_initialized)
        return;
    if (Engine::Object* icon = FinishIcon.Get())
        icon->SetActive(false);
}

void RaceProgressBlock::Init(int id, Engine::Vector2 position, const Engine::Color& color, bool isFinishBlock)
{
    _id = id;
    // Makes a later Awake return early; without it, Awake would hide the flag that Init has just
    // switched on for a finish block.
    _initialized = true;
    if (Engine::Text* number = NumberLabel.Get())
        number->GetObject()->SetActive(!isFinishBlock);
    if (Engine::Object* icon = FinishIcon.Get())
        icon->SetActive(isFinishBlock);
    if (auto* background = GetComponent<Engine::Image>())
        background->SetColor(color);
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(position);
}

void RaceProgressBlock::UpdateState(int raceNumber)
{
    if (Engine::Text* number = NumberLabel.Get())
        number->SetText(std::to_string(raceNumber));
}

} // namespace CodeBase::UI
