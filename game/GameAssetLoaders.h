#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Infrastructure {

// The typed assets the game loads by resource path that no facility
// registers itself: sounds (.wav, .ogg) as Engine::AudioClip. A sound that
// cannot be decoded loads as nothing (logged), so the game plays silence.
class GameAssetLoaders {
public:
    static void Register(Engine::AssetDatabase& database);
};

} // namespace CodeBase::Infrastructure
