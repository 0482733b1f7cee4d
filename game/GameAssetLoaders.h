#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Infrastructure {

// The typed assets the game loads by resource path that no facility
// registers itself: sounds (.wav, .ogg) as Engine::AudioClip, and the track
// record as the track subsystem's full record with the location plans. A
// sound that cannot be decoded loads as nothing (logged), so the game plays
// silence. Call before the static-data service is built.
class GameAssetLoaders {
public:
    static void Register(Engine::AssetDatabase& database);
};

} // namespace CodeBase::Infrastructure
