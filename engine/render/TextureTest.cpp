#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;

namespace {

class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("skyport-texture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path Write(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path folder;
};

// Files run top row first; textures count y from the bottom, as texture
// coordinates do, so the file's first row is the texture's top row.
TEST_F(TextureFiles, LoadsPngWithTheTopRowAtTheTop)
{
    // 2x2: top row red, green; bottom row blue, white.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(WritePng(folder / "tiny.png", 2, 2, rgba));
    auto texture = Texture::Load(folder / "tiny.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "tiny");
    EXPECT_EQ(texture->GetPixel(0, 1), Color::Red());
    EXPECT_EQ(texture->GetPixel(1, 1), Color::Green());
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(texture->GetPixel(5, 5), Color::Clear()) << "outside reads transparent";
}

// A header claiming 100000 x 100000 pixels (a 40 GB decode) is refused before
// any pixel is decoded; garbage and missing files fail the same clear way.
TEST_F(TextureFiles, BadFilesGiveNullAndALogLine)
{
    const std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
        'R', 0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::filesystem::path file;
    };
    const Case cases[] = {
        {"huge", Write("huge.png", huge)},
        {"garbage", Write("garbage.png", {1, 2, 3, 4, 5, 6, 7, 8})},
        {"empty", Write("empty.png", {})},
        {"missing", folder / "missing.png"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Texture::Load(c.file), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.file.filename().string())) << c.what << ": " << log.Text();
    }
}

TEST(Texture, GeneratedTexturesAreEditedThenApplied)
{
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture(4, Texture::MaxSize + 1), std::invalid_argument);
    Texture texture(4, 2, Color::Black());
    const auto version = texture.Version();
    texture.SetPixel(3, 1, Color{1.0f, 0.5f, 2.0f, 1.0f}); // out-of-range channels clamp
    texture.SetPixel(9, 9, Color::White()); // ignored
    EXPECT_EQ(texture.Version(), version) << "edits publish on Apply";
    texture.Apply();
    EXPECT_GT(texture.Version(), version);
    EXPECT_NEAR(texture.GetPixel(3, 1).g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(texture.GetPixel(3, 1).b, 1.0f);
    EXPECT_THROW(texture.SetPixels32(std::vector<std::uint8_t>(3)), std::invalid_argument);
}

// The fill reaches every pixel whatever the size: one pixel, odd sizes, a
// size that is not a power of two of pixels.
TEST(Texture, GeneratedTexturesAreFilledToTheLastPixel)
{
    const Color fill{0.2f, 0.4f, 0.6f, 0.8f};
    const std::uint8_t rgba[4] = {51, 102, 153, 204};
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{7, 1}, std::pair{33, 17}}) {
        const Texture texture(width, height, fill);
        const auto& pixels = texture.Pixels32();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], rgba[i % 4]) << width << "x" << height << " byte " << i;
    }
}

TEST(Sprite, RectIsClippedToItsTextureAndMapsToUvs)
{
    auto texture = std::make_shared<Texture>(200, 100);
    LogCapture log;
    auto sprite = Sprite::Create(texture, {150, 50, 100, 100}, {0.5f, 0.0f});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Rect().width, 50.0f);
    EXPECT_EQ(sprite->Rect().height, 50.0f);
    EXPECT_TRUE(log.Contains("clipped"));
    EXPECT_EQ(sprite->UvRect(), Vector4(0.75f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(sprite->Size(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Sprite::Create(texture, {300, 0, 10, 10}), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
    EXPECT_EQ(Sprite::FromTexture(texture)->UvRect(), Vector4(0, 0, 1, 1));
}

} // namespace
