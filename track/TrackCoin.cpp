#include "track/TrackCoin.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace CodeBase::Logic::Track {

bool TrackCoin::IsCollected() const
{
    return !GetObject()->ActiveSelf();
}

void TrackCoin::PickUp()
{
    GetObject()->SetActive(false);
}

void TrackCoin::Display()
{
    _time = 0.0f;
    GetObject()->SetActive(true);
}

void TrackCoin::Update()
{
    // The coin's own model is a child; the coin object itself keeps the pose
    // the track gave it, so the pick-up message reads its real place.
    _time += GetTime().deltaTime;
    Engine::Transform& transform = GetTransform();
    if (transform.ChildCount() == 0)
        return;
    Engine::Transform* model = transform.GetChild(0);
    const float bob = std::sin(_time * BobSpeed * 2.0f * Engine::Mathf::Pi) * BobHeight;
    model->SetLocalPositionAndRotation(
        Engine::Vector3(0.0f, bob, 0.0f), Engine::Quaternion::Euler(0.0f, _time * SpinSpeed, 0.0f));
}

} // namespace CodeBase::Logic::Track
