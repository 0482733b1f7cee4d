/*
 * Answers what the groups at and above an object add up to. Nothing is cached: each query walks up
 * the transforms afresh and folds in one setting. Changes to alpha, interactability or parent
 * handling, like enabling and disabling, go through one notifier that marks the canvas geometry
 * dirty and tells the UI system.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Calls visit(group) for each enabled group from the object upwards, until a
// group that ignores its parents (or visit returns false).
template <typename Visit> void ForEachGroup(const Object& object, Visit visit)
{
    for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
        const Object& holder = node->GetObject();
        for (std::size_t i = 0; i < holder.ComponentCount(); ++i) {
            auto* group = dynamic_cast<CanvasGroup*>(holder.GetComponentAt(i));
            // A disabled group is skipped whole, so its ignore flag does not end the walk either.
            if (group == nullptr || !group->Enabled() || group->IsDestroyed())
                continue;
            // The visit comes first, so a group that ignores its parents still counts itself.
            if (!visit(*group) || group->IgnoreParentGroups())
                return;
        }
    }
}

} // namespace

void CanvasGroup::Changed() const
{
    if (Canvas* canvas = GetCanvas())
        canvas->SetGeometryDirty();
    if (GetObject() != nullptr)
        if (UiSystem* system = GetWorld().GetSubsystem<UiSystem>())
            system->InteractionChanged();
}

void CanvasGroup::OnUiEnable()
{
    Changed();
}

void CanvasGroup::OnUiDisable()
{
    Changed();
}

void CanvasGroup::SetAlpha(float alpha)
{
    // Clamping before comparing makes 1.5 on a group already at 1 a no-op, with no rebuild.
    alpha = Mathf::Clamp01(alpha);
    if (alpha == _alpha)
        return;
    _alpha = alpha;
    Changed();
}

void CanvasGroup::SetInteractable(bool value)
{
    if (value == _interactable)
        return;
    _interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value)
{
    _blocksRaycasts = value;
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    _ignoreParentGroups = value;
    Changed();
}

float CanvasGroup::EffectiveAlpha(const Object& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25; if the inner one ignores its parents, 0.5.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Object& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.Interactable();
        // Stops at the first false, so a later true cannot overwrite it; with no groups the answer
        // stays true.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const Object& object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

} // namespace Engine
