/*
 * Fills a list row in one pass, with no animation and no link kept to the task, so it must be
 * called again when the task or language changes. Show reduces the task to two flags, done and
 * missed, and the colour helpers choose from them.
 */
#include "trials/TrialTaskRow.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "trials/TrialTask.h"
#include "trials/TrialTextKeys.h"
#include "trials/TrialTexts.h"

namespace CodeBase::Trials {

namespace {

template <typename T> void ShowPart(const Engine::Handle<T>& part, bool shown)
{
    if (T* p = part.Get())
        p->GetObject()->SetActive(shown);
}

template <typename T> void Paint(const Engine::Handle<T>& part, const Engine::Color& color)
{
    if (T* p = part.Get())
        p->SetColor(color);
}

} // namespace

void TrialTaskRow::Show(const TrialTask& task, bool withResult, const TrialTexts& texts)
{
    const bool done = withResult && task.Done();
    // Without a result both flags are false, which means pending. With one exactly one is true: a
    // task still Pending counts as missed.
    const bool missed = withResult && !task.Done();
    if (Engine::Text* text = _text.Get()) {
        text->SetText(task.IsBonus() ? texts.Text(TrialTextKeys::BonusTask, task.Text()) : task.Text());
        text->SetColor(TextColorOf(task, missed));
    }
    ShowPart(_ring, false);
    // The bonus branch hides every main mark and the main branch hides the star, so a row can be
    // reused for either kind.
    if (task.IsBonus()) {
        ShowPart(_fill, false);
        ShowPart(_check, false);
        ShowPart(_cross, false);
        ShowPart(_star, true);
        Paint(_star, StarColorOf(done, missed));
        return;
    }
    ShowPart(_star, false);
    ShowPart(_fill, true);
    Paint(_fill, FillColorOf(done, missed));
    // The tick stays on for pending rows as well; only the disc colour tells them from done ones.
    ShowPart(_check, !missed);
    ShowPart(_cross, missed);
}

Engine::Color TrialTaskRow::TextColorOf(const TrialTask& task, bool missed) const
{
    // Missed outranks bonus, so a missed bonus line loses its gold.
    if (missed)
        return _missedColor;
    return task.IsBonus() ? _bonusColor : _textColor;
}

Engine::Color TrialTaskRow::FillColorOf(bool done, bool missed) const
{
    if (done)
        return _doneFillColor;
    return missed ? _missedFillColor : _pendingFillColor;
}

Engine::Color TrialTaskRow::StarColorOf(bool done, bool missed) const
{
    if (done)
        return _bonusColor;
    return missed ? _bonusMissedColor : _bonusPendingColor;
}

} // namespace CodeBase::Trials
