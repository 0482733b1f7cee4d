#include "race/SpectatorAnimator.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace CodeBase::Race {

void SpectatorAnimator::Emote(int emotionId)
{
    _emotionId = emotionId;
    _time = 0.0f;
    _playing = true;
}

void SpectatorAnimator::Update()
{
    if (!_playing)
        return;
    _time += GetWorld().GetTime().deltaTime;
    Engine::Transform& body = GetTransform();
    // Phase offset by the emotion, so a row of fans does not move as one.
    const float t = _time + 0.37f * static_cast<float>(_emotionId);
    switch (_emotionId) {
    case 0: // jumping for joy
        body.SetLocalPosition({0.0f, 0.18f * std::fabs(std::sin(t * 6.5f)), 0.0f});
        body.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        break;
    case 1: // swaying side to side
        body.SetLocalPosition({0.0f, 0.03f * std::fabs(std::sin(t * 4.0f)), 0.0f});
        body.SetLocalEulerAngles({0.0f, 0.0f, 9.0f * std::sin(t * 4.0f)});
        break;
    default: // bouncing and turning to the road
        body.SetLocalPosition({0.0f, 0.1f * std::fabs(std::sin(t * 8.0f)), 0.0f});
        body.SetLocalEulerAngles({0.0f, 14.0f * std::sin(t * 2.0f), 0.0f});
        break;
    }
}

} // namespace CodeBase::Race
