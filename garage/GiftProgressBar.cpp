/*
 * Animates the meter as a small state machine stepped by Update: wait, climb, wait, report. A
 * change of the record only sets the target and starts the first wait, while OnEnable jumps
 * straight to the stored value.
 */
#include "garage/GiftProgressBar.h"

#include "core/GiftProgress.h"
#include "engine/base/Format.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace CodeBase::Garage {

void GiftProgressBar::Construct(Data::GiftProgress& giftProgress, std::function<void()> updateProgressComplete)
{
    _giftProgress = &giftProgress;
    _updateProgressComplete = std::move(updateProgressComplete);
    // If the bar was enabled before it had a record, that OnEnable did nothing, so it is run again
    // here.
    if (IsActiveAndEnabled())
        OnEnable();
}

void GiftProgressBar::OnEnable()
{
    if (!_giftProgress)
        return;
    _percent = static_cast<float>(_giftProgress->Percent);
    _phase = Phase::Idle;
    Draw();
    _changed.Reset();
    _changed = _giftProgress->Changed.Subscribe([this] { UpdateProgressSmooth(); });
}

void GiftProgressBar::UpdateProgressSmooth()
{
    if (!GetObject()->ActiveInHierarchy() || !_giftProgress)
        return;
    _target = static_cast<float>(_giftProgress->Percent);
    // A change during a climb starts the wait again and goes on from the percentage now shown.
    _phase = Phase::Before;
    _wait = UpdateDelay;
}

void GiftProgressBar::Update()
{
    switch (_phase) {
    case Phase::Idle:
        return;
    case Phase::Before:
        _wait -= GetTime().deltaTime;
        if (_wait <= 0.0f)
            _phase = Phase::Climbing;
        return;
    case Phase::Climbing:
        // A target already reached takes no step but still leads to the callback. The last step
        // may pass the target by less than one step: 95 to 100 takes 13 steps, ends near 100.2 and
        // reads 100%.
        if (_percent < _target) {
            _percent += ProgressStep;
            Draw();
            return;
        }
        _phase = Phase::After;
        _wait = CompleteCallbackDelay;
        return;
    case Phase::After:
        _wait -= GetTime().deltaTime;
        if (_wait > 0.0f)
            return;
        _phase = Phase::Idle;
        if (_updateProgressComplete)
            _updateProgressComplete();
        return;
    }
}

void GiftProgressBar::Draw()
{
    if (Engine::Text* text = _percentText.Get())
        text->SetText(Engine::Format("{0}%", static_cast<int>(_percent)));
    if (Engine::Image* fill = _progressImage.Get())
        fill->SetFillAmount(_percent / static_cast<float>(CompleteProgress));
}

void GiftProgressBar::Show()
{
    GetObject()->SetActive(true);
}

void GiftProgressBar::Hide()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::Garage
