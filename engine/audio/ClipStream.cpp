#include "engine/audio/detail/ClipStream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace Engine::detail {

std::unique_ptr<ClipStream> ClipStream::Open(const std::shared_ptr<const AudioClip>& clip)
{
    if (!clip || !clip->IsStreamed())
        return nullptr;
    const std::vector<std::uint8_t>& bytes = *clip->Encoded();
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) {
        Log::Warning("Audio", "cannot stream '" + clip->Name() + "' (decoder error " + std::to_string(error) + ")");
        return nullptr;
    }
    return std::unique_ptr<ClipStream>(new ClipStream(clip, vorbis));
}

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip, stb_vorbis* vorbis)
    : _clip(std::move(clip))
    , _vorbis(vorbis)
    , _channels(_clip->Channels())
    , _decoded(static_cast<std::size_t>(ChunkFrames * _channels))
    , _chunk(static_cast<std::size_t>(ChunkFrames * _channels))
{
}

ClipStream::~ClipStream()
{
    stb_vorbis_close(_vorbis);
}

const float* ClipStream::Frame(int index)
{
    if (index < 0 || index >= _clip->Frames() || _failed)
        return nullptr;
    if (index < _first || index >= _first + _count) {
        if (!DecodeFrom(index))
            return nullptr;
    }
    return _chunk.data() + static_cast<std::ptrdiff_t>(index - _first) * _channels;
}

bool ClipStream::DecodeFrom(int index)
{
    // Playing on reads the chunk after the last; a loop back to the start or
    // a jump (a source's new time) seeks to the frame asked for.
    const bool inOrder = index >= _next && index < _next + ChunkFrames;
    if (!inOrder) {
        if (!stb_vorbis_seek(_vorbis, static_cast<unsigned>(index))) {
            _failed = true;
            Log::Warning("Audio", "'" + _clip->Name() + "' stopped decoding (seek to frame " + std::to_string(index) + ")");
            return false;
        }
        _next = index;
    }
    while (true) {
        const int frames
            = stb_vorbis_get_samples_short_interleaved(_vorbis, _channels, _decoded.data(), ChunkFrames * _channels);
        if (frames <= 0) {
            _count = 0;
            return false; // past the file's last frame
        }
        _first = _next;
        _count = frames;
        _next += frames;
        if (index < _next)
            break;
    }
    // The same conversion as a clip decoded whole, so both sound alike to the bit.
    for (int i = 0; i < _count * _channels; ++i)
        _chunk[static_cast<std::size_t>(i)] = static_cast<float>(_decoded[static_cast<std::size_t>(i)]) / 32768.0f;
    return true;
}

} // namespace Engine::detail
