#pragma once

// Decodes a streamed clip as it plays, a chunk at a time, for the mixing
// thread. Made on the main thread (opening the decoder allocates), then used
// only under the audio core's lock.

#include <memory>
#include <vector>

#include "engine/audio/AudioFwd.h"

struct stb_vorbis;

namespace Engine::detail {

class ClipStream {
public:
    static constexpr int ChunkFrames = 4096;

    // Null when the clip is not streamed or its decoder cannot be opened.
    static std::unique_ptr<ClipStream> Open(const std::shared_ptr<const AudioClip>& clip);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // The clip's Channels() samples of frame `index`, valid until the next
    // call; null past the end or when the file stops decoding. Reading on in
    // order decodes the next chunk; anywhere else seeks first.
    const float* Frame(int index);

private:
    ClipStream(std::shared_ptr<const AudioClip> clip, stb_vorbis* vorbis);
    bool DecodeFrom(int index);

    std::shared_ptr<const AudioClip> _clip; // keeps the compressed bytes alive
    stb_vorbis* _vorbis;
    int _channels;
    std::vector<short> _decoded;
    std::vector<float> _chunk;
    int _first = 0; // frame index of _chunk[0]
    int _count = 0; // frames in _chunk
    int _next = 0; // frame the decoder reads next
    bool _failed = false;
};

} // namespace Engine::detail
