/*
 * Checks a rendered frame against a stored PNG, or rewrites that PNG when an environment variable
 * asks for it. The frame's size is settled first; then the image is loaded, turned to the frame's
 * row order and compared pixel by pixel, and a frame that misses the tolerance is saved for
 * inspection.
 */
#include "engine/render/testing/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/GlWindow.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/RenderTesting.h"

namespace Engine::Testing {

void ExpectMatchesGoldenImage(const std::vector<std::uint8_t>& frame, int width, int height,
    const std::filesystem::path& golden, GoldenTolerance tolerance)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // ASSERT_EQ leaves this function at once, so no later step reads rows that are not there; a
    // 4x2 frame must hold 16 * 2 = 32 bytes.
    ASSERT_EQ(frame.size(), stride * static_cast<std::size_t>(height)) << "the frame is not " << width << "x" << height;
    if (std::getenv("SKYPORT_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WritePng(golden, width, height, frame));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    auto image = Texture::Load(golden);
    ASSERT_TRUE(image) << "missing golden image; run once with SKYPORT_UPDATE_GOLDEN=1";
    ASSERT_EQ(image->Width(), width) << golden;
    ASSERT_EQ(image->Height(), height) << golden;
    // Textures keep the bottom row first: back to top-row-first to compare.
    std::vector<std::uint8_t> expected(frame.size());
    // With height 4, row 0 is filled from stored row 3 and row 3 from stored row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(image->Pixels32().begin() + static_cast<std::ptrdiff_t>(stride * (height - 1 - row)), stride,
            expected.begin() + static_cast<std::ptrdiff_t>(stride * row));

    const ImageDifference difference = Compare(frame, expected, tolerance.channel);
    if (difference.pixelsOverTolerance > tolerance.shareOver) {
        const std::filesystem::path actual
            = std::filesystem::current_path() / (golden.stem().string() + ".actual.png");
        WritePng(actual, width, height, frame);
    }
    EXPECT_LE(difference.pixelsOverTolerance, tolerance.shareOver)
        << "largest channel difference " << difference.maxChannel;
}

} // namespace Engine::Testing
