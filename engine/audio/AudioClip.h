#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory: interleaved float samples in [-1, 1], one or two
// channels, at the clip's own sample rate (sources resample while playing).
// A long Ogg Vorbis file (music, jingles, ambiences) is held as its
// compressed bytes instead and decoded as it plays (IsStreamed; Samples() is
// then empty).
//
// Clips are immutable once made and shared between sources and the mixing
// thread through std::shared_ptr<const AudioClip>.
//
// Loading never throws for bad files: a file that cannot be read or decoded
// logs one line under the tag "Audio" and yields null, so the caller plays
// silence instead of crashing.
class AudioClip {
public:
    // --- making clips -------------------------------------------------------
    // A clip from samples built at run time (synthesised sounds). `samples` is
    // interleaved, its size a multiple of `channels`. Throws
    // std::invalid_argument for channels other than 1 or 2, a frequency
    // outside 1,000..384,000 Hz or a ragged sample count (programming errors).
    static std::shared_ptr<const AudioClip> Create(
        std::string name, int channels, int frequency, std::vector<float> samples);

    // Reads a WAV (PCM 8/16/24/32-bit, 32/64-bit float) or Ogg Vorbis file,
    // recognised by its first bytes rather than by its extension.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);

    // The same from bytes already in memory; `name` is used in log lines.
    static std::shared_ptr<const AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);
    static std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);
    static std::shared_ptr<const AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name);
    // An Ogg Vorbis clip kept compressed and decoded while it plays; null (with
    // a log line) for a file that is not a readable stream of one or two channels.
    static std::shared_ptr<const AudioClip> StreamOgg(std::vector<std::uint8_t> bytes, std::string name);

    // Ogg files loaded from disk that last longer than this are streamed:
    // decoded whole, a few seconds of sound take megabytes and tens of
    // milliseconds of loading for a jingle played once a race. Short effects,
    // played often and several at once, stay decoded.
    static constexpr float StreamFromSeconds = 4.0f;

    // --- reading ------------------------------------------------------------
    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    // Sample frames per second.
    int Frequency() const { return _frequency; }
    // Number of sample frames (one sample per channel each).
    int Frames() const { return _frames; }
    // Length in seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_frequency); }
    // Interleaved samples, Frames() * Channels() of them; none when streamed.
    const std::vector<float>& Samples() const { return _samples; }
    bool IsStreamed() const { return _encoded != nullptr; }
    // The compressed file of a streamed clip; null otherwise.
    const std::shared_ptr<const std::vector<std::uint8_t>>& Encoded() const { return _encoded; }

    // Files with more channels keep their first two; decoders use this limit.
    static constexpr int MaxChannels = 2;

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    // A streamed clip of an Ogg stream already opened once to read its header.
    static std::shared_ptr<const AudioClip> Streamed(
        std::vector<std::uint8_t> bytes, std::string name, int channels, int frequency, unsigned frames);

    std::string _name;
    int _channels;
    int _frequency;
    std::vector<float> _samples;
    std::shared_ptr<const std::vector<std::uint8_t>> _encoded;
    int _frames = 0;
};

} // namespace Engine
