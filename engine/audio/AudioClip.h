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

    // --- reading ------------------------------------------------------------
    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    // Sample frames per second.
    int Frequency() const { return _frequency; }
    // Number of sample frames (one sample per channel each).
    int Frames() const { return static_cast<int>(_samples.size() / static_cast<std::size_t>(_channels)); }
    // Length in seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(_frequency); }
    // Interleaved samples, Frames() * Channels() of them.
    const std::vector<float>& Samples() const { return _samples; }

    // Files with more channels keep their first two; decoders use this limit.
    static constexpr int MaxChannels = 2;

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    std::string _name;
    int _channels;
    int _frequency;
    std::vector<float> _samples;
};

} // namespace Engine
