#include "game/GameAssetLoaders.h"

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/UiComponents.h"
#include "track/TrackStaticData.h"

namespace CodeBase::Infrastructure {

void GameAssetLoaders::Register(Engine::AssetDatabase& database)
{
    // The track record with its location plans, before the static-data
    // service would read it as the bare record without them.
    Logic::Track::TrackStaticData::RegisterLoader(database);
    if (database.HasLoader<Engine::AudioClip>())
        return;
    // Sprites from .png and fonts from .ttf/.otf, for the screens.
    Engine::UiComponents::RegisterLoaders(database);
    database.RegisterLoader<Engine::AudioClip>({".wav", ".ogg"}, [](const Engine::AssetFile& file) {
        return std::const_pointer_cast<Engine::AudioClip>(Engine::AudioClip::Load(file.file));
    });
}

} // namespace CodeBase::Infrastructure
