/*
 * Keeps one body kit's display and choice in step with the car's scores. Construct stores the
 * record, the kit and the callback, and Initialize then draws the first state. Later refreshes go
 * through UpdateChallengeProgress, which works everything out again from the current scores, as
 * nothing here listens for score changes.
 */
#include "garage/BodyKitItem.h"

#include "core/CarData.h"
#include "engine/scene/Object.h"
#include "garage/ScoresFormat.h"

namespace CodeBase::Garage {

void BodyKitItem::Construct(Data::CarData* carData, const StaticData::CarPartData& bodyKit,
    std::function<void(int)> selectBodyCallback, std::string languageCode)
{
    FetchComponents();
    _carData = carData;
    _bodyKit = bodyKit;
    _selectBodyCallback = std::move(selectBodyCallback);
    _languageCode = std::move(languageCode);
    _constructed = true;
}

void BodyKitItem::Initialize(Engine::SpritePtr icon)
{
    if (Engine::Image* image = _bodyIcon.Get())
        if (icon)
            image->SetSprite(std::move(icon));
    UpdateChallengeProgress();
    Deselect();
}

void BodyKitItem::SetLanguage(std::string languageCode)
{
    _languageCode = std::move(languageCode);
    UpdateChallengeProgress();
}

void BodyKitItem::OnEnable()
{
    // Before Construct there is no kit to measure the scores against, so enabling draws nothing.
    if (_constructed)
        UpdateChallengeProgress();
}

int BodyKitItem::Scores() const
{
    return _carData ? _carData->Scores : 0;
}

bool BodyKitItem::IsUnlocked() const
{
    // Without a car record Scores() is 0, so a kit with an UnlockValue of 0 still counts as
    // reached, while one of 20000 does not.
    return Scores() >= _bodyKit.UnlockValue;
}

std::string BodyKitItem::ProgressText() const
{
    if (IsUnlocked())
        return {};
    return ScoresFormat::Format(Scores(), _languageCode) + "/" + ScoresFormat::Format(_bodyKit.UnlockValue, _languageCode);
}

float BodyKitItem::ProgressFill() const
{
    // The second test keeps a threshold of 0 out of the division. On the way, 12500 of 20000 gives
    // 0.625.
    if (IsUnlocked() || _bodyKit.UnlockValue <= 0)
        return 1.0f;
    return static_cast<float>(Scores()) / static_cast<float>(_bodyKit.UnlockValue);
}

void BodyKitItem::UpdateChallengeProgress()
{
    const bool unlocked = IsUnlocked();
    if (Engine::Object* progress = _challengeProgress.Get())
        progress->SetActive(!unlocked);
    if (Engine::Object* lock = _lockIcon.Get())
        lock->SetActive(!unlocked);
    if (unlocked)
        return;
    if (Engine::Text* label = _scoresLabel.Get())
        label->SetText(ProgressText());
    if (Engine::Image* fill = _progressFill.Get())
        fill->SetFillAmount(ProgressFill());
}

void BodyKitItem::Select()
{
    _isSelected = true;
    if (Engine::Object* frame = _frame.Get())
        frame->SetActive(true);
}

void BodyKitItem::Deselect()
{
    _isSelected = false;
    if (Engine::Object* frame = _frame.Get())
        frame->SetActive(false);
}

void BodyKitItem::OnButtonClick()
{
    // A kit with an UnlockValue of 0 passes IsUnlocked even without a record, so the null check
    // must come before the write.
    if (_isSelected || !IsUnlocked() || !_carData)
        return;
    // Written before the callback runs, so the callback already finds the new body in the record.
    _carData->BodyId = _bodyKit.Id;
    if (_selectBodyCallback)
        _selectBodyCallback(_bodyKit.Id);
}

} // namespace CodeBase::Garage
