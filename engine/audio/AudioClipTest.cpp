/*
 * Exercises AudioClip with WAV files built byte by byte in memory, one Ogg file from the source
 * tree and a few files in the temporary folder. PutSample and FormatChunk encode samples and
 * header, Riff wraps chunks in a container and can declare a false size, and MakeWav joins them
 * for the plain case. The tests decode the result and compare it with the floats that went in, or
 * expect null and a log line for bad input.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Least significant byte first, as RIFF stores its numbers: 0x01020304 goes out as 04 03 02 01.
void Put32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Written out unchecked, so a test can also describe a layout the decoder must refuse, such as 12
// bits or no channels.
struct WavLayout {
    int format; // 1 PCM, 3 float
    int bits;
    int channels;
    int rate;
    bool extensible = false;
};

// Expects s in [-1, 1]. The integer branches do not clamp: 1.5 in 8 bits would become 319 and be
// stored as 63.
void PutSample(Bytes& b, float s, const WavLayout& layout)
{
    if (layout.format == 3 && layout.bits == 32) {
        std::uint32_t raw;
        std::memcpy(&raw, &s, 4);
        Put32(b, raw);
    } else if (layout.format == 3) {
        const double d = s;
        std::uint64_t raw;
        std::memcpy(&raw, &d, 8);
        Put32(b, static_cast<std::uint32_t>(raw));
        Put32(b, static_cast<std::uint32_t>(raw >> 32));
    } else if (layout.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 64 + 128 = 192, and -0.5
        // gives 64.
        b.push_back(static_cast<std::uint8_t>(std::lround(s * 127.0f) + 128));
    } else {
        // Full scale is the largest positive integer of the width, 32767 for 16 bits, so 0.5
        // becomes 16384 and goes out as 00 40. A float could not hold the 31 bits that 32-bit
        // samples need.
        const double scale = std::ldexp(1.0, layout.bits - 1) - 1.0;
        const auto v = static_cast<std::int64_t>(std::llround(s * scale));
        for (int i = 0; i < layout.bits / 8; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
    }
}

Bytes FormatChunk(const WavLayout& layout)
{
    Bytes f;
    // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, and at 44,100 Hz a
    // byte rate of 176,400.
    const int blockAlign = layout.channels * layout.bits / 8;
    Put16(f, static_cast<std::uint16_t>(layout.extensible ? 0xFFFE : layout.format));
    Put16(f, static_cast<std::uint16_t>(layout.channels));
    Put32(f, static_cast<std::uint32_t>(layout.rate));
    Put32(f, static_cast<std::uint32_t>(layout.rate * blockAlign));
    Put16(f, static_cast<std::uint16_t>(blockAlign));
    Put16(f, static_cast<std::uint16_t>(layout.bits));
    if (layout.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
        // sub-format GUID.
        Put16(f, 22);
        Put16(f, static_cast<std::uint16_t>(layout.bits));
        Put32(f, 0);
        Put16(f, static_cast<std::uint16_t>(layout.format)); // sub-format GUID starts with the format
        for (int i = 0; i < 14; ++i)
            f.push_back(0);
    }
    return f;
}

// A WAV file from parts: each chunk is (tag, body, declared size or -1 for the real one).
struct Chunk {
    const char* tag;
    Bytes body;
    std::int64_t declared = -1;
};

Bytes Riff(const std::vector<Chunk>& chunks)
{
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, 0); // patched below
    PutTag(b, "WAVE");
    for (const auto& c : chunks) {
        PutTag(b, c.tag);
        Put32(b, static_cast<std::uint32_t>(c.declared >= 0 ? c.declared : static_cast<std::int64_t>(c.body.size())));
        b.insert(b.end(), c.body.begin(), c.body.end());
        // Chunks start on even offsets, so an odd body gets a pad byte that its size field does
        // not count: 3 bytes are declared as 3 and take 4. With an explicit size the body stays as
        // given, which keeps a cut file cut.
        if (c.body.size() % 2 == 1 && c.declared < 0)
            b.push_back(0);
    }
    // The RIFF size leaves out its own tag and size field, hence the 8.
    const auto riffSize = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riffSize, 4);
    return b;
}

Bytes MakeWav(const WavLayout& layout, const std::vector<float>& interleaved)
{
    Bytes data;
    for (float s : interleaved)
        PutSample(data, s, layout);
    return Riff({{"fmt ", FormatChunk(layout)}, {"data", data}});
}

// Eight mono or four stereo frames. Neighbours differ by at least 0.25, far more than the
// tolerances, so swapped channels or a shift by one sample would show.
const std::vector<float> Pattern = {0.0f, 0.5f, -0.5f, 0.25f, -0.75f, 0.75f, 0.125f, -0.125f};

TEST(AudioClip, DecodesEveryPcmAndFloatLayout)
{
    const WavLayout layouts[] = {
        {1, 8, 1, 8000},
        {1, 16, 1, 22050},
        {1, 16, 2, 44100},
        {1, 24, 1, 48000},
        {1, 32, 2, 48000},
        {3, 32, 1, 48000},
        {3, 64, 2, 44100},
        {1, 16, 2, 44100, true},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::Message() << "format " << layout.format << " bits " << layout.bits << " channels "
                                        << layout.channels << (layout.extensible ? " extensible" : ""));
        const auto clip = AudioClip::DecodeWav(MakeWav(layout, Pattern), "t.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), layout.channels);
        EXPECT_EQ(clip->Frequency(), layout.rate);
        EXPECT_EQ(clip->Frames(), static_cast<int>(Pattern.size()) / layout.channels);
        // One 8-bit step is about 1/127, so this allows two of them.
        const float tolerance = layout.bits == 8 ? 1.0f / 64.0f : 1e-4f;
        ASSERT_EQ(clip->Samples().size(), Pattern.size());
        for (std::size_t i = 0; i < Pattern.size(); ++i)
            EXPECT_NEAR(clip->Samples()[i], Pattern[i], tolerance) << "sample " << i;
    }
}

TEST(AudioClip, KeepsTheFirstTwoOfManyChannelsAndSkipsPaddedChunks)
{
    const WavLayout quad{1, 16, 4, 8000};
    Bytes data;
    // Two frames of four channels. Keeping two channels leaves 0.1, 0.2, -0.1, -0.2; merely taking
    // the first four samples would put 0.3 third.
    for (float s : {0.1f, 0.2f, 0.3f, 0.4f, -0.1f, -0.2f, -0.3f, -0.4f})
        PutSample(data, s, quad);
    // An odd-sized chunk before the data: its pad byte must be skipped.
    const auto clip
        = AudioClip::DecodeWav(Riff({{"fmt ", FormatChunk(quad)}, {"LIST", {1, 2, 3}}, {"data", data}}), "q");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->Frames(), 2);
    EXPECT_NEAR(clip->Samples()[0], 0.1f, 1e-3f);
    EXPECT_NEAR(clip->Samples()[1], 0.2f, 1e-3f);
    EXPECT_NEAR(clip->Samples()[2], -0.1f, 1e-3f);
    EXPECT_NEAR(clip->Samples()[3], -0.2f, 1e-3f);
}

TEST(AudioClip, TruncatedDataPlaysWhatIsThere)
{
    const WavLayout mono{1, 16, 1, 8000};
    Bytes data;
    for (float s : Pattern)
        PutSample(data, s, mono);
    // Leaves 15 bytes, seven whole samples and one stray byte, behind a header that declares 4000.
    // The half sample must be dropped, giving seven frames.
    data.pop_back(); // half a sample short
    LogCapture log;
    const auto clip = AudioClip::DecodeWav(Riff({{"fmt ", FormatChunk(mono)}, {"data", data, 4000}}), "cut.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), static_cast<int>(Pattern.size()) - 1);
    EXPECT_TRUE(log.Contains("truncated"));
}

TEST(AudioClip, MalformedFilesGiveNullAndALogLine)
{
    const WavLayout mono{1, 16, 1, 8000};
    const Bytes samples = [&] {
        Bytes d;
        for (float s : Pattern)
            PutSample(d, s, mono);
        return d;
    }();
    // Builds a file that is well formed except for what edit changes in the layout, so a refusal
    // comes from that change.
    auto withFormat = [&](auto edit) {
        WavLayout layout = mono;
        edit(layout);
        Bytes f = FormatChunk(layout);
        return Riff({{"fmt ", f}, {"data", samples}});
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // In the huge chunk case the declared 0xFFFFFFF0 bytes run far past the end of the file, and
    // adding them to an offset in 32 bits would wrap round. The data chunk behind it must stay
    // unreached.
    const Case cases[] = {
        {"empty", {}},
        {"riff header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0}},
        {"not wave", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}},
        {"no format", Riff({{"data", samples}})},
        {"no data", Riff({{"fmt ", FormatChunk(mono)}})},
        {"short format", Riff({{"fmt ", Bytes(10, 0)}, {"data", samples}})},
        {"compressed", withFormat([](WavLayout& s) { s.format = 2; })},
        {"12-bit", withFormat([](WavLayout& s) { s.bits = 12; })},
        {"no channels", withFormat([](WavLayout& s) { s.channels = 0; })},
        {"rate 0", withFormat([](WavLayout& s) { s.rate = 0; })},
        {"empty data", Riff({{"fmt ", FormatChunk(mono)}, {"data", {}}})},
        {"huge chunk hides data", Riff({{"fmt ", FormatChunk(mono)}, {"junk", {}, 0xFFFFFFF0}, {"data", samples}})},
        {"ogg garbage", Bytes{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"unknown kind", Bytes{'I', 'D', '3', 4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(AudioClip::Decode(c.bytes, c.name), nullptr);
        EXPECT_TRUE(log.Contains("cannot decode")) << log.Text();
    }
}

std::filesystem::path Fixture()
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "engine/audio/testdata/tone441.ogg";
}

TEST(AudioClip, DecodesOggVorbis)
{
    if (!std::filesystem::exists(Fixture()))
        GTEST_SKIP() << "no Ogg fixture";
    // A quarter second of a 441 Hz sine at 22,050 Hz, mono.
    const auto clip = AudioClip::Load(Fixture());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.02f);
    // A sine changes sign twice a period, so 441 Hz over 0.25 s gives about 220 crossings, and 220
    // / 2 / 0.25 = 440. The 20 Hz margin allows for about ten stray or missing ones.
    int crossings = 0;
    const auto& s = clip->Samples();
    for (std::size_t i = 1; i < s.size(); ++i)
        crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
    EXPECT_NEAR(crossings / 2.0 / clip->Length(), 441.0, 20.0);
}

TEST(AudioClip, DamagedOggNeverCrashes)
{
    if (!std::filesystem::exists(Fixture()))
        GTEST_SKIP() << "no Ogg fixture";
    std::ifstream in(Fixture(), std::ios::binary);
    const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LogCapture log;
    // Null and a clip are both accepted for a cut file, but a clip may not run longer than the
    // whole tone, give or take the margin.
    for (std::size_t cut : {good.size() / 8, good.size() / 2, good.size() - 7}) {
        Bytes bad(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto clip = AudioClip::Decode(bad, "cut.ogg");
        if (clip) {
            EXPECT_LE(clip->Length(), 0.3f);
        }
    }
    Bytes scrambled = good;
    // The first 200 bytes stay intact. Each byte touched really changes: the difference, 30 *
    // value + 7, is odd and so not a multiple of 256.
    for (std::size_t i = 200; i < scrambled.size(); i += 3)
        scrambled[i] = static_cast<std::uint8_t>(scrambled[i] * 31 + 7);
    const auto clip = AudioClip::Decode(scrambled, "scrambled.ogg");
    if (clip) {
        for (float v : clip->Samples())
            EXPECT_TRUE(std::isfinite(v));
    }
}

TEST(AudioClip, LoadsFromFileAndReportsMissingOnes)
{
    const auto file = std::filesystem::path(testing::TempDir()) / "skyport_clip_test.wav";
    {
        // The enclosing block closes the stream, and so flushes the file, before Load reads it.
        const Bytes bytes = MakeWav({1, 16, 2, 11025}, Pattern);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto clip = AudioClip::Load(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 4);
    EXPECT_EQ(clip->Name(), file.string());
    std::filesystem::remove(file);

    LogCapture log;
    EXPECT_EQ(AudioClip::Load(file), nullptr);
    EXPECT_TRUE(log.Contains("cannot open"));

    // A folder where a sound should be, and an empty file: null and a line.
    const auto folder = std::filesystem::path(testing::TempDir()) / "skyport_clip_folder.ogg";
    std::filesystem::create_directories(folder);
    const auto empty = std::filesystem::path(testing::TempDir()) / "skyport_clip_empty.ogg";
    // Creates the file and closes it at once. The braces matter: with parentheses this would
    // declare a variable named empty.
    std::ofstream{empty};
    for (const auto& bad : {folder, empty}) {
        LogCapture lines;
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
        EXPECT_TRUE(lines.Contains(bad.filename().string())) << lines.Text();
    }
    std::filesystem::remove(folder);
    std::filesystem::remove(empty);
}

TEST(AudioClip, CreateChecksItsArgumentsAndCleansSamples)
{
    // Each call breaks one rule: no channels, three channels, a frequency of 10 Hz, and three
    // samples that do not divide into stereo frames.
    EXPECT_THROW(AudioClip::Create("x", 0, 8000, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 3, 8000, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 10, {0}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 2, 8000, {0, 0, 0}), std::invalid_argument);

    // Bad samples are repaired rather than refused: NaN becomes 0 and values outside [-1, 1] are
    // clamped.
    const auto clip = AudioClip::Create("synth", 1, 8000, {NAN, 2.0f, -3.0f, 0.5f});
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.0f, 1.0f, -1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 8000.0f);
}

} // namespace
} // namespace Engine
