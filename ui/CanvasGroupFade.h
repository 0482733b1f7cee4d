#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase::UI {

// A screen's or a button's whole transparency tweened to `alpha`: the tween
// targets the group (so TweenManager::Kill(&group) stops it) and is linked to
// it (so it stops by itself when the group goes).
inline Engine::Tween FadeGroup(Engine::TweenManager& tweens, Engine::CanvasGroup& group, float alpha, float duration)
{
    Engine::CanvasGroup* faded = &group;
    return tweens
        .To<float>([faded] { return faded->Alpha(); }, [faded](float a) { faded->SetAlpha(a); }, alpha, duration)
        .SetTarget(faded)
        .SetLink(Engine::MakeHandle(faded));
}

} // namespace CodeBase::UI
