#pragma once

#include <cstdint>

namespace Engine {

// The clock of one world (see World::GetTime()). Plain fields, read by game
// code and written by the frame loop; game code may set timeScale,
// fixedDeltaTime, maximumDeltaTime, targetFrameRate and vSyncCount.
//
// Units are seconds. "Scaled" time is wall time multiplied by timeScale; the
// physics step and most gameplay run on scaled time, the user interface and
// real-time waits on unscaled time.
//
// Inside a fixed step (inFixedStep true) deltaTime reads fixedDeltaTime and
// time reads fixedTime, so code that reads "the delta" behaves the same in
// FixedUpdate and in Update.
struct Time {
    // Frame length used by headless runs: every frame lasts exactly this long,
    // so a run is reproducible from its seed.
    static constexpr double HeadlessFrameSeconds = 1.0 / 60.0;

    // --- settings ----------------------------------------------------------
    // Multiplies wall time into game time. 0 pauses game time (fixed steps and
    // scaled waits stop; unscaled time goes on). Negative or non-finite values
    // are treated as 0.
    float timeScale = 1.0f;
    // Length of one physics step in scaled seconds. Values that are not
    // positive and finite are treated as the default 0.02.
    float fixedDeltaTime = 0.02f;
    // The most wall time one frame may account for; a long stall (a debugger
    // break, a slow load) then costs at most this many seconds of fixed steps
    // instead of a burst that stalls again.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Presentation settings honoured by the window loop: frames per second to
    // aim for (-1: as fast as possible / display rate) and swap interval
    // (0 off, 1 every vertical blank). Headless runs ignore both.
    int targetFrameRate = -1;
    int vSyncCount = 0;

    // --- read-outs, written by the frame loop -------------------------------
    float deltaTime = 0.0f; // scaled length of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0.0f; // wall length of this frame
    double time = 0.0; // scaled seconds since the world started, at the start of this frame
    double unscaledTime = 0.0; // wall seconds since the world started, at the start of this frame
    double fixedTime = 0.0; // scaled seconds simulated by fixed steps so far
    std::int64_t frameCount = 0; // frames begun so far; the first frame is 1
    std::int64_t fixedStepCount = 0; // fixed steps begun so far; the first is 1
    bool inFixedStep = false;
};

} // namespace Engine
