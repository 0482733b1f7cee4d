#pragma once

#include "engine/scene/Component.h"

namespace CodeBase::Race {

// The cheering of an animated spectator: after the "Emote" trigger the body
// hops, sways or waves by its emotion (0 to 2), in game time, until stopped.
class SpectatorAnimator final : public Engine::Component {
public:
    static constexpr int EmotionCount = 3;

    void Emote(int emotionId);
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    int EmotionId() const { return _emotionId; }

    void Update() override;

private:
    int _emotionId = 0;
    float _time = 0.0f;
    bool _playing = false;
};

} // namespace CodeBase::Race
