#pragma once

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"

namespace CodeBase::Cars::Core {

// The scene's race services the player's car gives feedback to. The gameplay
// scene root fills it from its managers; any entry may be null (that
// feedback is then skipped), and every one must outlive the race.
struct PlayerCarServices {
    IRaceScore* Score = nullptr;
    IRaceHud* Hud = nullptr;
    Services::Haptics::HapticWrapper* Haptic = nullptr;
    ICarCameraDirector* Camera = nullptr;
    ICarMessages* Messages = nullptr;
    const Services::Localization::ILocalizationService* Localization = nullptr;
};

} // namespace CodeBase::Cars::Core
