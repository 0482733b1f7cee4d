#pragma once

// Golden-image checks for render tests: a frame read back from the OpenGL
// backend against a PNG kept beside the test's sources.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine::Testing {

// How close a frame must be to its golden image.
struct GoldenTolerance {
    int channel = 0; // largest difference of one channel (0..255) a pixel may have and still match
    double shareOver = 0; // share of pixels allowed beyond `channel`
};

// Compares `frame` (RGBA8, `width` x `height`, top row first, as
// GlRenderer::ReadPixels gives it) with the PNG at `golden`, adding a
// GoogleTest failure when more than `tolerance.shareOver` of the pixels
// differ by more than `tolerance.channel` in some channel; the failure names
// the largest channel difference, and the frame is then written beside the
// working directory as "<golden name>.actual.png" to look at.
// With SKYPORT_UPDATE_GOLDEN set in the environment the frame is written as
// the new golden image instead and the calling test is skipped. Call it last
// in a test: after a fatal failure or a skip the caller carries on.
void ExpectMatchesGoldenImage(const std::vector<std::uint8_t>& frame, int width, int height,
    const std::filesystem::path& golden, GoldenTolerance tolerance);

} // namespace Engine::Testing
