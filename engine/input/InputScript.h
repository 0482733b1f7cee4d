#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputFwd.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Touches written in advance, for headless runs and tests: each step happens
// at the start of a given frame (frames count from 1, as InputState::frame).
// Attach it with InputSystem::SetScript; steps of the same frame happen in the
// order they were added.
class InputScript {
public:
    InputScript& Down(std::int64_t frame, Vector2 position);
    InputScript& Move(std::int64_t frame, Vector2 position);
    InputScript& Up(std::int64_t frame, Vector2 position);
    InputScript& Cancel(std::int64_t frame);
    // A drag from `from` to `to`: down at `frame`, a move on each of the next
    // `frames` frames, up on the frame after the last move.
    InputScript& Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames);

    // Hands every step due at `frame` (and any missed earlier one) to `input`.
    void Feed(InputSystem& input, std::int64_t frame);
    bool Finished() const { return _next >= _steps.size(); }

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Step {
        std::int64_t frame;
        Kind kind;
        Vector2 position;
    };
    InputScript& Add(Step step);

    std::vector<Step> _steps; // sorted by frame, stable
    std::size_t _next = 0;
};

} // namespace Engine
