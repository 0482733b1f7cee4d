/*
 * Records which skin a spectator showed at each step and replays it through ShowSkins, which
 * leaves the group's own switched flag alone.
 */
#include "race/SpectatorReplayActor.h"

namespace CodeBase::Race {

void SpectatorReplayActor::RecordState()
{
    const SpectatorLODGroup* group = _group.Get();
    // A missing group is recorded as the static skin, which keeps one entry per recorded step.
    _states.push_back(!group || !group->IsRagdollSkinActive());
}

void SpectatorReplayActor::StartReplay()
{
    // Ends a cheer left over from the race before frame 0 is shown.
    if (SpectatorLODGroup* group = _group.Get())
        if (group->_animator.Get())
            group->_animator.Get()->Stop();
    PlayStateAt(0);
}

void SpectatorReplayActor::PlayStateAt(int frame)
{
    SpectatorLODGroup* group = _group.Get();
    if (!group || frame < 0 || frame >= static_cast<int>(_states.size()))
        return;
    const bool optimized = _states[static_cast<std::size_t>(frame)];
    group->ShowSkins(optimized);
    // The cheer starts again where the recording switched.
    if (!optimized && frame > 0 && _states[static_cast<std::size_t>(frame - 1)])
        if (SpectatorAnimator* animator = group->_animator.Get())
            animator->Emote(animator->EmotionId());
}

} // namespace CodeBase::Race
