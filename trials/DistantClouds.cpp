/*
 * Scatters clouds over a disk around the mean of the track's sampled points and keeps them in one
 * CloudLayer, to which Avoid and Cull are passed on. Build replaces any earlier layer, so there is
 * no layer before the first build, after Clear, or when the track has no container. One generator
 * seeded from the settings feeds the random choices, so the same track and settings give the same
 * clouds.
 */
#include "trials/DistantClouds.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/RaceTrack.h"
#include "track/SubtractiveRandom.h"
#include "trials/CloudLayer.h"
#include "trials/CloudSpriteBuilder.h"
#include "trials/RandomExtensions.h"
#include "trials/TrackPathSampling.h"

namespace CodeBase::Logic::Trials {

namespace {
constexpr float FullCircle = 6.2831855f;
} // namespace

DistantClouds::DistantClouds(Settings settings, Engine::MaterialPtr material)
    : _settings(settings)
    , _material(std::move(material))
{
}

DistantClouds::~DistantClouds() = default;

void DistantClouds::Clear()
{
    if (_layer)
        _layer->Dispose();
    _layer.reset();
}

void DistantClouds::Build(const Track::RaceTrack& track)
{
    // Clearing comes before the container check, so a track without one does not keep the previous
    // track's clouds.
    Clear();
    Engine::Object* container = track.Container();
    if (container == nullptr)
        return;
    const std::vector<Engine::Vector2> points = TrackPathSampling::SampleFlat(track.Path(), SampleStep);
    Engine::Vector2 centre{0.0f, 0.0f};
    for (const Engine::Vector2& p : points)
        centre = centre + p;
    if (!points.empty())
        centre = centre * (1.0f / static_cast<float>(points.size()));

    Track::SubtractiveRandom generator(_settings.Seed);
    CloudSpriteBuilder builder(_settings.Style);
    const Engine::Transform& space = container->GetTransform();
    const float finishHeight = track.FinishPosition().y;
    for (int i = 0; i < _settings.Count; ++i) {
        const float scale = RandomExtensions::Range(generator, _settings.MinScale, _settings.MaxScale);
        // With the defaults this is 400 to 600, so a bigger cloud needs a spot farther from the
        // road.
        const float keep = scale + _settings.Clearance;
        for (int attempt = 0; attempt < AttemptsPerCloud; ++attempt) {
            const float angle = RandomExtensions::Range(generator, 0.0f, FullCircle);
            const float u = RandomExtensions::Range(generator, 0.0f, 1.0f);
            // The square root spreads spots evenly over the disk's area: u = 0.25 gives half the
            // radius, and that inner disk holds a quarter of the area.
            const float reach = std::sqrt(u) * _settings.Radius;
            const Engine::Vector2 spot{centre.x + std::cos(angle) * reach, centre.y + std::sin(angle) * reach};
            bool clear = true;
            for (const Engine::Vector2& p : points) {
                const float dx = spot.x - p.x;
                const float dz = spot.y - p.y;
                if (dx * dx + dz * dz <= keep * keep) {
                    clear = false;
                    break;
                }
            }
            if (!clear)
                continue;
            const float heightScale = RandomExtensions::Range(generator, _settings.MinHeightScale, _settings.MaxHeightScale);
            const float h = RandomExtensions::Range(generator, _settings.MinHeight, _settings.MaxHeight);
            // The spot's y is world z, and the builder is given a position local to the container.
            const Engine::Vector3 local = space.InverseTransformPoint({spot.x, finishHeight + h, spot.y});
            builder.Add(generator, local, scale, heightScale, 0.5f);
            // The first clear spot ends the attempts; without this, one cloud could be added up to
            // 20 times.
            break;
        }
    }
    _layer = std::make_unique<CloudLayer>(*container, builder, _material);
    _layer->SetFade(_settings.FadeStart, _settings.FadeEnd);
}

void DistantClouds::Avoid(const PillarObstacles& obstacles)
{
    if (_layer)
        _layer->Avoid(obstacles);
}

void DistantClouds::Cull(const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition)
{
    if (_layer)
        _layer->Cull(frustum, cameraPosition);
}

} // namespace CodeBase::Logic::Trials
