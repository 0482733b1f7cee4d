/*
 * Turns WAV and Ogg Vorbis data into shared, read-only clips that hold either interleaved float
 * samples in [-1, 1] or, for long Ogg files, the compressed bytes. Load reads a file and hands it
 * to Streamed when it is a long enough Ogg, otherwise to Decode, which chooses DecodeWav or
 * DecodeOgg by the first four bytes. Unusable data gives a logged warning and nullptr, whereas
 * Create throws on bad arguments from calling code. Each route checks the channel count and sample
 * rate before it reaches the constructor, which divides by the channel count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"

// libstb ships the decoder compiled; we only want its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {

namespace {

constexpr const char* Tag = "Audio";
constexpr int MinFrequency = 1000;
constexpr int MaxFrequency = 384000;
// Files may name up to this many channels; we keep the first two.
constexpr int MaxFileChannels = 32;

// Takes long long so that an unsigned 32-bit rate from a WAV header is compared at its real value;
// squeezed into an int, 4294967295 would turn into -1. Both limits are inclusive.
bool FrequencyOk(long long frequency)
{
    return frequency >= MinFrequency && frequency <= MaxFrequency;
}

// What an Ogg Vorbis stream's header says; nothing when it does not open.
struct OggHeader {
    int channels = 0;
    int frequency = 0;
    unsigned frames = 0;
};

// The size is narrowed to int for the library, so callers must first make sure it is no larger
// than INT32_MAX, as Load and StreamOgg do. The decoder is closed before returning, so bytes need
// only live for the call.
std::optional<OggHeader> ReadOggHeader(std::span<const std::uint8_t> bytes)
{
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis)
        return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The length counts samples per channel, that is frames, and is 0 when the library cannot
    // determine it. It has to be asked for before the decoder is closed.
    const OggHeader header{info.channels, static_cast<int>(info.sample_rate), stb_vorbis_stream_length_in_samples(vorbis)};
    stb_vorbis_close(vorbis);
    return header;
}

// Assembles the little-endian value byte by byte, which works on any host byte order and at
// unaligned addresses. Bytes 44 AC 00 00 (hex) give 44100. The caller guarantees four readable
// bytes.
std::uint32_t ReadU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Fail(const std::string& name, std::string_view why)
{
    Log::Warning(Tag, "cannot decode '" + name + "': " + std::string(why));
}

// Keeps the first two of `fileChannels` interleaved channels.
std::vector<float> KeepFirstChannels(std::vector<float> samples, int fileChannels, int keep)
{
    // Extra channels are dropped, not mixed in. With 6 channels in the file and 2 kept, frame 1
    // reads samples 6 and 7 and writes them to 2 and 3.
    if (fileChannels == keep)
        return samples;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(fileChannels);
    std::vector<float> out(frames * static_cast<std::size_t>(keep));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < keep; ++c)
            out[f * keep + c] = samples[f * fileChannels + c];
    return out;
}

// Relies on DecodeWav having restricted bits: a float that is not 32 bits is taken as 64, and the
// default case as a 32-bit integer. Integers are divided by the size of their most negative value,
// so 16-bit -32768 becomes exactly -1 and 32767 just under 1.
float DecodeSample(const std::uint8_t* p, int bits, bool isFloat)
{
    if (isFloat) {
        if (bits == 32) {
            float v;
            const std::uint32_t raw = ReadU32(p);
            std::memcpy(&v, &raw, sizeof v);
            // The finite test comes first because clamp does not remove a NaN. Infinities become
            // silence too, not full volume.
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        std::uint64_t raw = std::uint64_t(ReadU32(p)) | (std::uint64_t(ReadU32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &raw, sizeof v);
        return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128, so 0 maps to -1 and 255 to about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        std::int32_t v = std::int32_t(p[0]) | (std::int32_t(p[1]) << 8) | (std::int32_t(p[2]) << 16);
        // Extends the sign of the 24-bit value by hand: bytes FF FF FF assemble to 16777215, and
        // subtracting 16777216 gives -1.
        if (v & 0x800000)
            v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

} // namespace

// The frame count is taken from the member _samples, since the parameter has been moved from by
// then. This needs _samples to be declared before _frames in the class, and channels to be
// nonzero.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : _name(std::move(name))
    , _channels(channels)
    , _frequency(frequency)
    , _samples(std::move(samples))
    , _frames(static_cast<int>(_samples.size() / static_cast<std::size_t>(channels)))
{
}

std::shared_ptr<const AudioClip> AudioClip::Create(
    std::string name, int channels, int frequency, std::vector<float> samples)
{
    if (channels < 1 || channels > MaxChannels)
        throw std::invalid_argument("AudioClip::Create: channels must be 1 or 2");
    if (!FrequencyOk(frequency))
        throw std::invalid_argument("AudioClip::Create: frequency out of range");
    // Five samples in two channels would leave half a frame at the end.
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip::Create: sample count is not a multiple of the channel count");
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file)
{
    // Opening at the end makes tellg report the file size; the seekg below returns to the start
    // before reading.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Warning(Tag, "cannot open sound file '" + file.string() + "'");
        return nullptr;
    }
    // Not a file (a folder reports no usable size) or larger than any sound.
    const std::streamoff size = in.tellg();
    if (size < 0 || size > INT32_MAX) {
        Log::Warning(Tag, "cannot read sound file '" + file.string() + "'");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning(Tag, "cannot read sound file '" + file.string() + "'");
        return nullptr;
    }
    // Only a header that passes every test leads to streaming; otherwise the file falls through to
    // Decode. An Ogg with more than MaxChannels channels is thus decoded whole however long it is,
    // because DecodeOgg can drop channels and Streamed cannot. A file of exactly StreamFromSeconds
    // is decoded as well.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        // Long files stay compressed; the stream's header, read once, says how long.
        if (const std::optional<OggHeader> header = ReadOggHeader(bytes); header && header->channels >= 1
            && header->channels <= MaxChannels && header->frequency > 0
            && static_cast<double>(header->frames) > StreamFromSeconds * static_cast<double>(header->frequency))
            return Streamed(std::move(bytes), file.string(), header->channels, header->frequency, header->frames);
    }
    return Decode(bytes, file.string());
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name)
{
    // The length is tested first so that memcmp never reads beyond a very short buffer.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(bytes, std::move(name));
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(bytes, std::move(name));
    Fail(name, "neither a WAV nor an Ogg file");
    return nullptr;
}

// Gathers the format and data chunks in whichever order they come and validates them only after
// the walk. If a chunk type is repeated, the last one read wins.
std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes, std::string name)
{
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        Fail(name, "not a RIFF/WAVE file");
        return nullptr;
    }

    bool haveFormat = false;
    int format = 0, fileChannels = 0, bits = 0;
    std::uint32_t frequency = 0, blockAlign = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmBytes = 0;

    // Walk the chunks; every size is checked against what is really there.
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = data + at;
        // Held in 64 bits so that the sum for the next chunk's position cannot wrap when a file
        // declares a size near 4 GB.
        const std::uint64_t declared = ReadU32(chunk + 4);
        const std::size_t available = size - (at + 8);
        // What may really be read: a chunk declaring 1000 bytes with 600 left has a body of 600.
        // For the data chunk that means playing a cut-off file as far as it goes.
        const std::size_t body = static_cast<std::size_t>(std::min<std::uint64_t>(declared, available));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (body < 16) {
                Fail(name, "format chunk too short");
                return nullptr;
            }
            const std::uint8_t* f = chunk + 8;
            format = ReadU16(f);
            fileChannels = ReadU16(f + 2);
            frequency = ReadU32(f + 4);
            blockAlign = ReadU16(f + 12);
            bits = ReadU16(f + 14);
            if (format == 0xFFFE) { // extensible: the real format leads the sub-format GUID
                if (body < 40) {
                    Fail(name, "extensible format chunk too short");
                    return nullptr;
                }
                format = ReadU16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (declared > available)
                Log::Warning(Tag, "'" + name + "' is truncated; playing the part that is there");
            // Points into the caller's bytes without copying, and the walk goes on because the
            // format chunk may still follow.
            pcm = chunk + 8;
            pcmBytes = body;
        }
        // Chunks are padded to even sizes.
        const std::uint64_t next = std::uint64_t(at) + 8 + declared + (declared & 1);
        if (next > size)
            break;
        at = static_cast<std::size_t>(next);
    }

    if (!haveFormat) {
        Fail(name, "no format chunk");
        return nullptr;
    }
    if (!pcm) {
        Fail(name, "no data chunk");
        return nullptr;
    }
    const bool isFloat = format == 3;
    if (format != 1 && format != 3) {
        Fail(name, "compressed WAV formats are not supported");
        return nullptr;
    }
    const bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        Fail(name, "unsupported sample size");
        return nullptr;
    }
    // Together with the sample size check this keeps frameBytes above zero for the division below.
    if (fileChannels < 1 || fileChannels > MaxFileChannels) {
        Fail(name, "bad channel count");
        return nullptr;
    }
    if (!FrequencyOk(frequency)) {
        Fail(name, "sample rate out of range");
        return nullptr;
    }
    const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(fileChannels);
    // The declared block size serves only this check. 16-bit stereo, for instance, always steps 2
    // * 2 = 4 bytes per frame.
    if (blockAlign != frameBytes)
        Log::Warning(Tag, "'" + name + "' declares an odd block size; using the sample size instead");
    // Integer division discards a partial last frame: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = pcmBytes / frameBytes;
    if (frames == 0) {
        Fail(name, "no samples");
        return nullptr;
    }

    std::vector<float> samples(frames * static_cast<std::size_t>(fileChannels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = DecodeSample(pcm + i * bytesPerSample, bits, isFloat);

    const int keep = std::min(fileChannels, MaxChannels);
    samples = KeepFirstChannels(std::move(samples), fileChannels, keep);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), keep, static_cast<int>(frequency), std::move(samples)));
}

std::shared_ptr<const AudioClip> AudioClip::DecodeOgg(std::span<const std::uint8_t> bytes, std::string name)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Fail(name, "empty or oversized Ogg file");
        return nullptr;
    }
    int channels = 0, frequency = 0;
    short* decoded = nullptr;
    const int frames
        = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency, &decoded);
    // Takes ownership before the checks, so every return below releases the buffer. The library
    // allocates it with malloc, hence free and not delete; freeing a null pointer is harmless.
    std::unique_ptr<short, decltype(&std::free)> owner(decoded, &std::free);
    if (frames <= 0 || !decoded) {
        Fail(name, "not a readable Ogg Vorbis stream");
        return nullptr;
    }
    if (channels < 1 || channels > MaxFileChannels || !FrequencyOk(frequency)) {
        Fail(name, "bad channel count or sample rate");
        return nullptr;
    }
    // The decoder returns frames, not single values, so the buffer length is that count times the
    // channels.
    std::vector<float> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    const int keep = std::min(channels, MaxChannels);
    samples = KeepFirstChannels(std::move(samples), channels, keep);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), keep, frequency, std::move(samples)));
}

// Streams whatever its length, without the duration threshold that Load applies. The header is
// read before bytes is moved into the clip.
std::shared_ptr<const AudioClip> AudioClip::StreamOgg(std::vector<std::uint8_t> bytes, std::string name)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Fail(name, "empty or oversized Ogg file");
        return nullptr;
    }
    const std::optional<OggHeader> header = ReadOggHeader(bytes);
    if (!header) {
        Fail(name, "not a readable Ogg Vorbis stream");
        return nullptr;
    }
    return Streamed(std::move(bytes), std::move(name), header->channels, header->frequency, header->frames);
}

std::shared_ptr<const AudioClip> AudioClip::Streamed(
    std::vector<std::uint8_t> bytes, std::string name, int channels, int frequency, unsigned frames)
{
    if (channels < 1 || channels > MaxChannels || !FrequencyOk(frequency)) {
        Fail(name, "bad channel count or sample rate for streaming");
        return nullptr;
    }
    // A length of 0 means it is unknown, and the upper limit keeps the count within the int that
    // stores it.
    if (frames == 0 || frames > static_cast<unsigned>(INT32_MAX)) {
        Fail(name, "an Ogg Vorbis stream without a length");
        return nullptr;
    }
    // Built with no samples, so the constructor computes 0 frames; the header's count replaces
    // that below. The pointer is non-const so that these members can still be set before the clip
    // is handed out as const.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency, {}));
    clip->_encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    clip->_frames = static_cast<int>(frames);
    return clip;
}

} // namespace Engine
