/*
 * Builds a list of pointer steps ordered by frame and replays it into an input system. The
 * building calls return the script itself so they can be chained; playback moves a cursor forward
 * and does not rewind.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace Engine {

InputScript& InputScript::Add(Step step)
{
    // Keep steps sorted by frame; equal frames keep the order they were added.
    const auto at = std::upper_bound(
        _steps.begin(), _steps.end(), step.frame, [](std::int64_t frame, const Step& s) { return frame < s.frame; });
    // Finish building before playback starts: an insert ahead of _next would push an already
    // played step back into the unplayed range.
    _steps.insert(at, step);
    return *this;
}

InputScript& InputScript::Down(std::int64_t frame, Vector2 position)
{
    return Add({frame, Kind::Down, position});
}
InputScript& InputScript::Move(std::int64_t frame, Vector2 position)
{
    return Add({frame, Kind::Move, position});
}
InputScript& InputScript::Up(std::int64_t frame, Vector2 position)
{
    return Add({frame, Kind::Up, position});
}
InputScript& InputScript::Cancel(std::int64_t frame)
{
    return Add({frame, Kind::Cancel, {}});
}

InputScript& InputScript::Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames)
{
    Down(frame, from);
    // At least one move keeps the division below valid. Dragging x from 0 to 30 at frame 3 over 3
    // frames moves to 10, 20 and 30 on frames 4 to 6 and lifts on frame 7.
    const int steps = std::max(frames, 1);
    for (int i = 1; i <= steps; ++i)
        Move(frame + i, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    return Up(frame + steps + 1, to);
}

void InputScript::Feed(InputSystem& input, std::int64_t frame)
{
    for (; _next < _steps.size() && _steps[_next].frame <= frame; ++_next) {
        const Step& s = _steps[_next];
        switch (s.kind) {
        case Kind::Down: input.PointerDown(s.position); break;
        case Kind::Move: input.PointerMove(s.position); break;
        case Kind::Up: input.PointerUp(s.position); break;
        case Kind::Cancel: input.CancelPointer(); break;
        }
    }
}

} // namespace Engine
