/*
 * Builds a crowd and its stands beside a finish line and makes them audible. Attach finds or
 * creates the crowd on the line's object, and Build lays out the spawn points, spawns the fans and
 * draws the stands. A crossing then runs Cheer, which plays the sound and records it for the
 * replay, while Update fades the murmur by camera distance. Links to scene objects are kept as
 * handles and tested before use, since those objects can go first.
 */
#include "race/FinishCrowd.h"

#include <algorithm>
#include <string>

#include "core/IGameSoundReadOnly.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/IRaceReplay.h"
#include "race/PeopleLODSystem.h"
#include "race/PeopleSkinProvider.h"
#include "race/PeopleSpawner.h"
#include "race/SpectatorAnimator.h"
#include "race/SpectatorCollisionObserver.h"
#include "race/SpectatorFall.h"
#include "race/SpectatorLODGroup.h"
#include "race/SpectatorReplayActor.h"
#include "track/FinishLineCrossingObserver.h"
#include "track/SceneryMeshBuilder.h"
#include "track/TrackMaterials.h"

namespace CodeBase::Race {

namespace {

using Engine::Color;
using Engine::Vector3;

// One pair of meshes is made for each shirt, so a colour added here adds a skin. Trousers and skin
// tones only cycle.
constexpr Color Shirts[] = {
    {0.93f, 0.26f, 0.22f, 1.0f}, {0.16f, 0.52f, 0.94f, 1.0f}, {1.0f, 0.78f, 0.16f, 1.0f},
    {0.22f, 0.75f, 0.42f, 1.0f}, {0.96f, 0.96f, 0.96f, 1.0f}, {0.62f, 0.3f, 0.86f, 1.0f},
};
constexpr Color Trousers[] = {
    {0.16f, 0.2f, 0.32f, 1.0f}, {0.3f, 0.3f, 0.33f, 1.0f}, {0.52f, 0.4f, 0.28f, 1.0f},
};
constexpr Color SkinTones[] = {
    {0.96f, 0.8f, 0.66f, 1.0f}, {0.78f, 0.57f, 0.4f, 1.0f}, {0.46f, 0.31f, 0.2f, 1.0f},
};

// A fan 1.75 m tall facing +z: legs, body, head, and the arms either down
// (the static body) or thrown up in a V (the cheering one).
Engine::MeshPtr PersonMesh(const Color& shirt, const Color& trousers, const Color& skin, bool cheering, int index)
{
    Logic::Track::SceneryMeshBuilder mesh;
    mesh.AddBox({-0.12f, 0.0f, 0.0f}, {0.16f, 0.82f, 0.2f}, trousers);
    mesh.AddBox({0.12f, 0.0f, 0.0f}, {0.16f, 0.82f, 0.2f}, trousers);
    // Starts at 0.8 while the legs are 0.82 tall, so the two overlap and leave no gap at the
    // waist.
    mesh.AddBox({0.0f, 0.8f, 0.0f}, {0.5f, 0.62f, 0.28f}, shirt);
    mesh.AddPuff({0.0f, 1.58f, 0.0f}, {0.14f, 0.16f, 0.14f}, skin);
    if (cheering) {
        // Upper arms out and up, hands above the head.
        mesh.AddBox({-0.36f, 1.32f, 0.0f}, {0.13f, 0.5f, 0.13f}, shirt, 0.0f);
        mesh.AddBox({0.36f, 1.32f, 0.0f}, {0.13f, 0.5f, 0.13f}, shirt, 0.0f);
        mesh.AddPuff({-0.38f, 1.9f, 0.0f}, {0.07f, 0.07f, 0.07f}, skin);
        mesh.AddPuff({0.38f, 1.9f, 0.0f}, {0.07f, 0.07f, 0.07f}, skin);
    } else {
        mesh.AddBox({-0.31f, 0.78f, 0.0f}, {0.12f, 0.62f, 0.14f}, shirt);
        mesh.AddBox({0.31f, 0.78f, 0.0f}, {0.12f, 0.62f, 0.14f}, shirt);
    }
    const std::string name = std::string(cheering ? "SpectatorCheer" : "SpectatorStand") + std::to_string(index);
    return mesh.ToMesh(name.c_str());
}

void AddSkins(PeopleSkinProvider& provider)
{
    int index = 0;
    for (std::size_t s = 0; s < std::size(Shirts); ++s) {
        const Color& trousers = Trousers[s % std::size(Trousers)];
        // The skin tone runs in another order than the trousers: shirts 0, 1 and 2 take trousers
        // 0, 1, 2 but tones 1, 0, 2. Shirts 3 to 5 repeat those pairs.
        const Color& skin = SkinTones[(s * 2 + 1) % std::size(SkinTones)];
        // The fields are filled by position, so the cheering mesh must stay first and the standing
        // one second.
        provider._skins.push_back({PersonMesh(Shirts[s], trousers, skin, true, index),
            PersonMesh(Shirts[s], trousers, skin, false, index)});
        ++index;
    }
}

// One spectator: a kinematic body that a car can knock over, its two skins
// and what switches and replays them.
Engine::Object* MakeSpectator(Engine::Object& parent, const PeopleSkin& skin, Engine::Random& random)
{
    Engine::World& world = parent.GetWorld();
    Engine::Object* person = world.CreateObject("Spectator", &parent);
    auto& body = person->AddComponent<Engine::Rigidbody>();
    body.SetMass(70.0f);
    body.SetIsKinematic(true);
    // The centre is at half the height, 0.875 of 1.75, which puts the bottom of the box at the
    // feet, the object's origin.
    person->AddComponent<Engine::BoxCollider>(Vector3(0.55f, 1.75f, 0.4f), Vector3(0.0f, 0.875f, 0.0f));
    auto& observer = person->AddComponent<SpectatorCollisionObserver>();

    Engine::Object* optimized = world.CreateObject("OptimizedSkin", person);
    optimized->AddComponent<Engine::MeshFilter>(skin.MeshLod1);
    // Only the standing skin gets a smallest screen height; the other skin is left without one.
    optimized->AddComponent<Engine::MeshRenderer>(Logic::Track::TrackMaterials::Shared("Spectator"))
        .SetMinScreenHeight(FinishCrowd::SmallestOnScreen);
    Engine::Object* ragdoll = world.CreateObject("RagdollSkin", person);
    ragdoll->AddComponent<Engine::MeshFilter>(skin.MeshLod0);
    ragdoll->AddComponent<Engine::MeshRenderer>(Logic::Track::TrackMaterials::Shared("Spectator"));
    auto& animator = ragdoll->AddComponent<SpectatorAnimator>();
    // Both skins stand in the same place, so one starts switched off or the two bodies would be
    // drawn through each other.
    ragdoll->SetActive(false);

    auto& group = person->AddComponent<SpectatorLODGroup>();
    group._optimizedSkin = Engine::MakeHandle(optimized);
    group._ragdollSkin = Engine::MakeHandle(ragdoll);
    group._animator = Engine::MakeHandle(&animator);
    // The group and the fall below share one collision observer and one animator, so both answer
    // to the same hit.
    group._collisionObserver = Engine::MakeHandle(&observer);
    // A plain pointer, so the generator must outlive the spectator.
    group.SetRandom(&random);
    auto& fall = person->AddComponent<SpectatorFall>();
    fall._collisionObserver = Engine::MakeHandle(&observer);
    fall._animator = Engine::MakeHandle(&animator);
    fall._ragdoll = Engine::MakeHandle(&body);
    person->AddComponent<SpectatorReplayActor>()._group = Engine::MakeHandle(&group);
    return person;
}

} // namespace

FinishCrowd& FinishCrowd::Attach(Logic::Track::FinishLineCrossingObserver& line, IRaceReplay* replay,
    const Sounds& sounds, Engine::Transform* camera, int seed)
{
    Engine::Object* object = line.GetObject();
    FinishCrowd* crowd = object->GetComponent<FinishCrowd>();
    // Building and adding the sounds happen only once per line. A later call keeps the fans, their
    // seed and the clips, and renews just the replay, sound channel, camera and crossing
    // subscription.
    if (!crowd) {
        crowd = &object->AddComponent<FinishCrowd>();
        const auto* box = object->GetComponent<Engine::BoxCollider>();
        // The line's trigger reaches a metre past each edge of the road.
        crowd->Build(box ? std::max(4.0f, box->Size().x - 2.0f) : 20.0f, camera, seed);
        if (sounds.cheer) {
            auto& cheer = object->AddComponent<Engine::AudioSource>();
            cheer.SetClip(sounds.cheer);
            cheer.SetOutputGroup(sounds.group);
            crowd->_cheer = Engine::MakeHandle(&cheer);
        }
        if (sounds.ambience) {
            auto& murmur = object->AddComponent<Engine::AudioSource>();
            murmur.SetClip(sounds.ambience);
            murmur.SetOutputGroup(sounds.group);
            murmur.SetLoop(true);
            // Starts silent, and Update raises the volume as the camera comes near.
            murmur.SetVolume(0.0f);
            murmur.SetPlayOnAwake(true);
            murmur.Play();
            crowd->_ambience = Engine::MakeHandle(&murmur);
        }
    }
    crowd->_raceReplay = replay;
    crowd->_channel = sounds.channel;
    // The camera may be null; the murmur then keeps the volume it has.
    crowd->_camera = Engine::MakeHandle(camera ? &camera->GetObject() : nullptr);
    Engine::Handle<FinishCrowd> held = Engine::MakeHandle(crowd);
    // Holds a handle instead of the pointer, so a crossing after the crowd is destroyed does
    // nothing.
    crowd->_crossed = line.Crossed.Subscribe([held](Engine::Object&) {
        if (FinishCrowd* live = held.Get())
            live->Cheer();
    });
    return *crowd;
}

void FinishCrowd::Build(float roadWidth, Engine::Transform* camera, int seed)
{
    Engine::World& world = GetWorld();
    Engine::Object* root = world.CreateObject("FinishCrowd", GetObject());
    auto& skins = root->AddComponent<PeopleSkinProvider>();
    AddSkins(skins);
    auto& spawner = root->AddComponent<PeopleSpawner>();
    Engine::Random* random = &spawner.CrowdRandom();
    spawner.Construct(
        [random](Engine::Object& parent, const PeopleSkin& skin) { return MakeSpectator(parent, skin, *random); },
        skins, seed);
    random = &spawner.CrowdRandom();
    Engine::Object* points = world.CreateObject("SpawnPoints", root);
    for (int side = -1; side <= 1; side += 2) {
        for (int row = 0; row < RowsPerSide; ++row) {
            // The side is -1 or 1 and mirrors the rows about the middle of the road, counting
            // outwards from its edge.
            const float x = static_cast<float>(side) * (roadWidth * 0.5f + StandGap + row * RowSpacing);
            // The back row stands a step higher and half a seat along.
            const float offset = row % 2 == 1 ? SeatSpacing * 0.5f : 0.0f;
            // Odd rows start half a seat later but end at the same limit, so they may hold fewer
            // seats.
            for (float z = StandFrom + offset; z <= StandTo; z += SeatSpacing) {
                Engine::Object* point = world.CreateObject("Point", points);
                // The 0.35 lift for row 1 equals the height of the raised back row drawn below;
                // change both together. The mesh faces +z, so the left side needs a yaw of 90 and
                // the right side -90.
                point->GetTransform().SetLocalPosition({x, 0.35f * row, z});
                // Facing the road.
                point->GetTransform().SetLocalEulerAngles({0.0f, side < 0 ? 90.0f : -90.0f, 0.0f});
                spawner._spawnPoints.push_back(Engine::MakeHandle(point));
            }
        }
    }
    // The points must all be listed before this call, as the fans are placed from them.
    spawner.Spawn();
    // The stands the fans stand on, beside the road over the drop: drawn
    // only (no collider), so they change no race.
    Logic::Track::SceneryMeshBuilder stands;
    // The extra 2 m leave one metre of stand beyond each end of the seating.
    const float depth = StandTo - StandFrom + 2.0f;
    const float centre = (StandFrom + StandTo) * 0.5f;
    // The stand begins 0.8 m nearer the road than the first row, so nobody stands on its edge. On
    // a 20 m road that is 9.2 m plus the gap, against 10 m plus the gap for the fans.
    const float inner = roadWidth * 0.5f + StandGap - 0.8f;
    const float width = RowsPerSide * RowSpacing + 1.2f;
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * (inner + width * 0.5f);
        stands.AddBox({x, -0.6f, centre}, {width, 0.6f, depth}, Color{0.2f, 0.34f, 0.62f, 1.0f});
        // The raised back row.
        const float back = static_cast<float>(side) * (inner + width - 0.75f);
        // The strip is 1.5 m wide and centred 0.75 m in from the outer edge, so it ends flush with
        // the base. The rail does the same on the inner edge, 0.1 m wide and centred 0.05 m in.
        stands.AddBox({back, 0.0f, centre}, {1.5f, 0.35f, depth}, Color{0.92f, 0.93f, 0.96f, 1.0f});
        // A rail along the road side.
        stands.AddBox({static_cast<float>(side) * (inner + 0.05f), 0.0f, centre}, {0.1f, 0.9f, depth},
            Color{0.95f, 0.76f, 0.2f, 1.0f});
    }
    Engine::Object* standsObject = world.CreateObject("Stands", root);
    standsObject->AddComponent<Engine::MeshFilter>(stands.ToMesh("FinishStands"));
    standsObject->AddComponent<Engine::MeshRenderer>(Logic::Track::TrackMaterials::Shared("FinishStands"));
    _spectators = static_cast<int>(spawner._spawnPoints.size());
    root->AddComponent<PeopleLODSystem>().SetCamera(camera);
}

void FinishCrowd::PlayCheer()
{
    // Counted before the sound check, so a cheer with the channel off still counts.
    ++_timesCheered;
    if (_channel && !_channel->IsEnabled())
        return;
    if (Engine::AudioSource* cheer = _cheer.Get()) {
        // Stopping first restarts the clip when another car crosses during a cheer.
        cheer->Stop();
        cheer->Play();
    }
}

void FinishCrowd::Cheer()
{
    PlayCheer();
    if (_raceReplay) {
        Engine::Handle<FinishCrowd> held = Engine::MakeHandle(this);
        // Records PlayCheer and not Cheer: replaying Cheer would record a new action on every
        // playback.
        _raceReplay->RecordAction([held] {
            if (FinishCrowd* live = held.Get())
                live->PlayCheer();
        });
    }
}

void FinishCrowd::Update()
{
    Engine::AudioSource* murmur = _ambience.Get();
    const Engine::Object* camera = _camera.Get();
    if (!murmur || !camera)
        return;
    const float distance = (camera->GetTransform().Position() - GetTransform().Position()).Magnitude();
    // Falls from 1 at the line to 0 at the hearing distance and stays 0 beyond it. The square
    // below makes it fade faster: halfway out the share is 0.5 and the volume 0.25.
    const float near = std::clamp(1.0f - distance / HearingDistance, 0.0f, 1.0f);
    // A disabled channel only mutes the loop, so the murmur returns as soon as the channel is
    // enabled again.
    const bool heard = !_channel || _channel->IsEnabled();
    murmur->SetVolume(heard ? near * near : 0.0f);
}

} // namespace CodeBase::Race
