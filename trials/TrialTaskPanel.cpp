/*
 * Builds the panel from its template, turns a task list into rows and moves the panel between two
 * positions. Create instantiates and constructs; Construct takes the authored position as the
 * shown one and parks the body at the hidden offset. Show and Hide then both go through Slide,
 * which keeps one sequence per panel by killing the last before it starts another. Rows are held
 * by handles, so a row destroyed elsewhere is skipped.
 */
#include "trials/TrialTaskPanel.h"

#include <stdexcept>

#include "core/IAssetProvider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace CodeBase::Trials {

TrialTaskPanel& TrialTaskPanel::Create(Infrastructure::AssetManagement::IAssetProvider& assets, Engine::Object* parent)
{
    Engine::Object* object = assets.Instantiate(TemplatePath, parent);
    auto* panel = object ? object->GetComponent<TrialTaskPanel>() : nullptr;
    if (!panel)
        throw std::logic_error(std::string("The template ") + std::string(TemplatePath) + " has no TrialTaskPanel");
    panel->Construct(assets);
    return *panel;
}

void TrialTaskPanel::Construct(Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _assets = &assets;
    if (Engine::RectTransform* body = _body.Get()) {
        // Read before the body is moved, so this must run once: from x 0 the body is parked at
        // -480, and a second call would take -480 for the shown position.
        _shownPosition = body->AnchoredPosition();
        body->SetAnchoredPosition(_shownPosition + _hiddenOffset);
    }
    if (Engine::CanvasGroup* group = _group.Get())
        group->SetAlpha(HiddenAlpha);
}

void TrialTaskPanel::Show(const TrialTasks& tasks)
{
    if (!_assets)
        throw std::logic_error("TrialTaskPanel: Show before Construct");
    ClearRows();
    Engine::Object* root = _rowsRoot.Get() ? _rowsRoot.Get() : GetObject();
    for (const auto& task : tasks) {
        // Null tasks get no row, so an index into Rows() can differ from the index in the task
        // list.
        if (!task)
            continue;
        Engine::Object* object = _assets->Instantiate(_rowTemplate, root);
        auto* row = object ? object->GetComponent<TrialTaskPanelRow>() : nullptr;
        if (!row)
            throw std::logic_error("TrialTaskPanel: the template " + _rowTemplate + " has no TrialTaskPanelRow");
        row->Show(task);
        _rows.push_back(Engine::MakeHandle(row));
    }
    _isShown = true;
    GetObject()->SetActive(true);
    Slide(_shownPosition, VisibleAlpha, _showDelay, _showDuration, true);
}

void TrialTaskPanel::Hide()
{
    // A repeated Hide leaves the running slide-out alone instead of restarting it.
    if (!_isShown)
        return;
    _isShown = false;
    Slide(_shownPosition + _hiddenOffset, HiddenAlpha, 0.0f, _hideDuration, false);
}

void TrialTaskPanel::Slide(Engine::Vector2 to, float alpha, float delay, float duration, bool in)
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // Also drops the ClearRows callback of an unfinished slide-out, which would otherwise remove
    // the rows Show has just made.
    tweens.Kill(this);
    Engine::Sequence slide = tweens.CreateSequence();
    // Start values are read through the getters, so a reversed slide begins wherever the body and
    // alpha are now.
    if (Engine::RectTransform* body = _body.Get())
        slide.Join(tweens
                .To<Engine::Vector2>([body] { return body->AnchoredPosition(); },
                    [body](Engine::Vector2 p) { body->SetAnchoredPosition(p); }, to, duration)
                .SetEase(in ? Engine::Ease::OutBack : Engine::Ease::InBack));
    if (Engine::CanvasGroup* group = _group.Get())
        slide.Join(tweens.To<float>(
            [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration));
    if (delay > 0.0f)
        slide.PrependInterval(delay);
    if (!in)
        slide.OnComplete([this] { ClearRows(); });
    slide.SetTarget(this).SetLink(Engine::MakeHandle(this));
}

void TrialTaskPanel::RefreshTexts()
{
    for (const auto& row : _rows)
        if (TrialTaskPanelRow* live = row.Get())
            live->RefreshText();
}

void TrialTaskPanel::ClearRows()
{
    for (const auto& row : _rows)
        if (TrialTaskPanelRow* live = row.Get())
            GetWorld().Destroy(live->GetObject());
    _rows.clear();
}

void TrialTaskPanel::OnDestroy()
{
    // The tween lambdas hold this panel and its parts as raw pointers, so none may run after it is
    // gone.
    Engine::TweenManager::For(GetWorld()).Kill(this);
}

} // namespace CodeBase::Trials
