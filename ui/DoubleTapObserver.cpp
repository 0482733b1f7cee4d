/*
 * Counts presses that follow one another within the threshold and calls back when the count
 * reaches exactly two.
 */
#include "ui/DoubleTapObserver.h"

#include "engine/time/Time.h"

namespace CodeBase::UI {

void DoubleTapObserver::OnPointerDown(Engine::PointerEventData&)
{
    Tap(GetTime().time);
}

void DoubleTapObserver::Tap(double now)
{
    _tapCount = now - _prevTapTime < DoubleTapTimeThreshold ? _tapCount + 1 : 1;
    _prevTapTime = now;
    if (_tapCount == 2 && _callback)
        _callback();
}

} // namespace CodeBase::UI
