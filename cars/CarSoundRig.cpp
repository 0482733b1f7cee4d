/*
 * Loads the clips of a car's sounds and builds the object that plays them. Add creates an inactive
 * child, fills in each part, then joins them through the hub and a wrapper on the car, which it
 * returns for the caller to bind.
 */
#include "cars/CarSoundRig.h"

#include "cars/CarSound.h"
#include "cars/CarSoundWrapper.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

CarSoundClips CarSoundClips::Load(Engine::AssetDatabase& database)
{
    auto load = [&](std::string_view path) -> ClipPtr { return database.Load<Engine::AudioClip>(path); };
    CarSoundClips clips;
    clips.TyreSqueal = load(TyreSquealPath);
    clips.Ignition = load(IgnitionPath);
    clips.Flame = load(FlamePath);
    clips.HitLight = load(HitLightPath);
    clips.HitMedium = load(HitMediumPath);
    clips.HitHeavy = load(HitHeavyPath);
    clips.Coin = load(CoinPath);
    clips.GearShift = load(GearShiftPath);
    return clips;
}

CarSoundWrapper& CarSoundRig::Add(CarController& car, const CarSoundClips& clips, const Engine::AudioMixerGroup* group)
{
    Engine::Object& carObject = *car.GetObject();
    Engine::Object* soundObject = car.GetWorld().CreateObject("Sound", &carObject);
    // Inactive while the parts are filled in: they wake (and make their
    // sources) with their clips set, when the binder switches the hub on.
    soundObject->SetActive(false);
    auto carHandle = Engine::MakeHandle(&car);

    auto& engine = soundObject->AddComponent<CarEngineModel>();
    auto& clunk = soundObject->AddComponent<TransmissionSound>();
    clunk._shiftGearClip = clips.GearShift;
    clunk._masterVolume = 0.6f;
    clunk._audioMixerGroup = group;
    auto& afterburner = soundObject->AddComponent<AfterburnerSound>();
    afterburner._ignitionClip = clips.Ignition;
    afterburner._flameClip = clips.Flame;
    afterburner._masterVolume = 0.8f;
    // Read once here, so the car must already have its fever controller when the rig is added.
    afterburner._feverMode = Engine::MakeHandle(car.FeverMode());
    afterburner._audioMixerGroup = group;
    auto& tires = soundObject->AddComponent<TiresSound>();
    tires._car = carHandle;
    tires._soundClip = clips.TyreSqueal;
    tires._audioMixerGroup = group;
    auto& hits = soundObject->AddComponent<CollisionSound>();
    hits._car = carHandle;
    hits._audioMixerGroup = group;
    // Each entry is volume, band width, clip and cooldown, in order of rising impact because the
    // lookup walks the widths from the first. An impulse of 30 is light at 0.5 x (30 / 60 + 0.3) =
    // 0.4; one of 250 is heavy at 250 / 400 + 0.3 = 0.925.
    hits._samples = {
        {0.5f, LightHitBand, clips.HitLight, 0.3f},
        {0.8f, MediumHitBand, clips.HitMedium, 0.4f},
        {1.0f, HeavyHitBand, clips.HitHeavy, 0.5f},
    };
    // Looked up once, so a collector added to the car later gets no chime.
    if (auto* collector = carObject.GetComponent<CarCoinCollector>()) {
        auto& chime = soundObject->AddComponent<CoinsCollectSound>();
        chime._collector = Engine::MakeHandle(collector);
        chime._coinCollectClip = clips.Coin;
        chime._masterVolume = 0.7f;
        chime._audioMixerGroup = group;
    }
    // The hub comes last because it needs handles to the finished parts. Hits and chime get no
    // handle in it; they follow it only through the shared object's active state.
    auto& hub = soundObject->AddComponent<CarSound>();
    hub._carController = carHandle;
    hub._engineModel = Engine::MakeHandle(&engine);
    hub._transmissionSound = Engine::MakeHandle(&clunk);
    hub._afterburnerSound = Engine::MakeHandle(&afterburner);
    hub._tiresSound = Engine::MakeHandle(&tires);

    // Sits on the car, not on the child, so switching the sound object off does not switch the
    // wrapper off with it.
    auto& wrapper = carObject.AddComponent<CarSoundWrapper>();
    wrapper._car = carHandle;
    wrapper._carSound = Engine::MakeHandle(&hub);
    return wrapper;
}

} // namespace CodeBase::Cars::Core
