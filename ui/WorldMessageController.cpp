/*
 * Runs a pop-up in the world that is ended from outside: Show places it, starts the growth and
 * notes the world's time, and UpdateMessage compares that time with the duration and starts the
 * shrinking. The object is deactivated only when the shrinking completes, so it stays visible for
 * a while after _isActive turned false. One tween handle serves both directions, which lets a new
 * Show cancel a shrink still running.
 */
#include "ui/WorldMessageController.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace CodeBase::UI {

void WorldMessageController::Init()
{
    _scale.Kill();
    _isActive = false;
    GetObject()->SetActive(false);
}

void WorldMessageController::Show(
    const std::string& message, Engine::Vector3 position, const Engine::Transform* facing, float duration)
{
    // A shrink left over from the last show would otherwise deactivate the object in the middle of
    // this one.
    _scale.Kill();
    _duration = duration;
    _startTime = GetWorld().GetTime().time;
    if (Engine::Text* text = label.Get())
        text->SetText(message);
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(Engine::Vector3::Zero());
    if (facing) {
        const Engine::Vector3 toCamera = facing->Position() - position;
        // At the same spot there is no direction to turn to, so the old rotation stays. Otherwise
        // forward points away from the camera: with the camera at z -10 and the message at 0 it
        // points to +z, and the text is read from its front.
        if (toCamera.SqrMagnitude() > 1e-6f)
            transform.SetRotation(Engine::Quaternion::LookRotation(toCamera * -1.0f, Engine::Vector3::Up()));
    }
    GetObject()->SetActive(true);
    _scale = Engine::TweenManager::For(GetWorld()).Scale(transform, 1.0f, ShowScaleDuration);
    _isActive = true;
}

bool WorldMessageController::UpdateMessage()
{
    if (!_isActive)
        return false;
    const double elapsed = GetWorld().GetTime().time - _startTime;
    // The first test also keeps the division from a zero duration; such a message ends at the
    // first call.
    if (_duration <= 0.0f || elapsed / _duration >= 1.0f) {
        _isActive = false;
        _scale.Kill();
        _scale = Engine::TweenManager::For(GetWorld())
                     .Scale(GetTransform(), 0.0f, HideScaleDuration)
                     .OnComplete([this] { GetObject()->SetActive(false); });
    }
    // Already false in the call that starts the shrinking, so the caller does not wait for the 0.3
    // s it takes.
    return _isActive;
}

} // namespace CodeBase::UI
