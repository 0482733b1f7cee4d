#include "game/GameAssetLoaders.h"

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"

namespace CodeBase::Infrastructure {

void GameAssetLoaders::Register(Engine::AssetDatabase& database)
{
    if (database.HasLoader<Engine::AudioClip>())
        return;
    database.RegisterLoader<Engine::AudioClip>({".wav", ".ogg"}, [](const Engine::AssetFile& file) {
        return std::const_pointer_cast<Engine::AudioClip>(Engine::AudioClip::Load(file.file));
    });
}

} // namespace CodeBase::Infrastructure
