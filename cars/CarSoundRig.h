#pragma once

#include <string_view>

#include "cars/CarSoundParts.h"
#include "cars/CarsFwd.h"
#include "engine/assets/AssetsFwd.h"
#include "engine/audio/AudioFwd.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// The clips of a car's sounds, by resource path under data/Sound/Cars (the
// sound tool writes them).
struct CarSoundClips {
    static constexpr std::string_view TyreSquealPath = "Sound/Cars/TyreSqueal";
    static constexpr std::string_view IgnitionPath = "Sound/Cars/AfterburnerIgnition";
    static constexpr std::string_view FlamePath = "Sound/Cars/AfterburnerFlame";
    static constexpr std::string_view HitLightPath = "Sound/Cars/HitLight";
    static constexpr std::string_view HitMediumPath = "Sound/Cars/HitMedium";
    static constexpr std::string_view HitHeavyPath = "Sound/Cars/HitHeavy";
    static constexpr std::string_view CoinPath = "Sound/Cars/Coin";
    static constexpr std::string_view GearShiftPath = "Sound/Cars/GearShift";

    ClipPtr TyreSqueal, Ignition, Flame, HitLight, HitMedium, HitHeavy, Coin, GearShift;

    // Missing clips stay null (that sound is silent; the database logs it).
    static CarSoundClips Load(Engine::AssetDatabase& database);
};

// Assembles the sound parts of a car built in code, as the car template
// carries them: a child "Sound" with the hub, engine model, gear clunk,
// afterburner and tyres, and the hits and the coin chime on it too (the
// chime only when the car has a coin collector). The hub's object starts
// inactive; the binder switches it with the sound-effects channel.
class CarSoundRig {
public:
    // Hit bands (N s): light up to 60, medium the next 140, heavy beyond.
    static constexpr float LightHitBand = 60.0f;
    static constexpr float MediumHitBand = 140.0f;
    static constexpr float HeavyHitBand = 400.0f;

    static CarSoundWrapper& Add(CarController& car, const CarSoundClips& clips,
        const Engine::AudioMixerGroup* group = nullptr);
};

} // namespace CodeBase::Cars::Core
