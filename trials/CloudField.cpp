/*
 * Scatters clouds from a seeded generator into one layer, then moves them with the wind each
 * frame. Awake fills a builder and makes the layer from it. Update adds to the drift and passes it
 * on, while Avoid and Cull forward to the layer and do nothing when there is none.
 */
#include "trials/CloudField.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "trials/CloudLayer.h"
#include "trials/CloudSpriteBuilder.h"
#include "trials/RandomExtensions.h"
#include "track/SubtractiveRandom.h"

namespace CodeBase::Logic::Trials {

CloudField::CloudField(Settings settings, Engine::MaterialPtr material)
    : _settings(settings)
    , _material(std::move(material))
{
}

CloudField::~CloudField() = default;

void CloudField::Awake()
{
    Track::SubtractiveRandom generator(_settings.Seed);
    CloudSpriteBuilder builder(_settings.Style);
    const float half = _settings.AreaSize * 0.5f;
    for (int i = 0; i < _settings.Count; ++i) {
        // The order of the draws is part of the field's look: keep it.
        const float scale = RandomExtensions::Range(generator, _settings.MinScale, _settings.MaxScale);
        const float heightScale = RandomExtensions::Range(generator, _settings.MinHeightScale, _settings.MaxHeightScale);
        const float x = RandomExtensions::Range(generator, -half, half);
        const float depth = RandomExtensions::Range(generator, _settings.MinDepth, _settings.MaxDepth);
        const float z = RandomExtensions::Range(generator, -half, half);
        // Pivot 1 hangs the cloud below this point, so depth measures down to its top edge.
        builder.Add(generator, {x, -depth, z}, scale, heightScale, 1.0f);
    }
    _layer = std::make_unique<CloudLayer>(*GetObject(), builder, _material);
    // With an area of 1800 the fade runs from 630 to 855 metres, ending before the 900 at which a
    // cloud jumps to the opposite side.
    _layer->SetFade(half * FadeStartShare, half * FadeEndShare);
    _layer->SetWrap(_settings.AreaSize);
}

void CloudField::Advance(float seconds)
{
    const float area = _settings.AreaSize;
    auto wrap = [area](float value) {
        if (area <= 0.0f)
            return 0.0f;
        // Keeps the drift within one tile: -10 with an area of 1800 gives 1790. The clamp catches
        // rounding at the ends.
        return std::clamp(value - area * std::floor(value / area), 0.0f, area);
    };
    _drift = {wrap(_drift.x + _settings.Wind.x * seconds), wrap(_drift.y + _settings.Wind.y * seconds)};
    if (_layer)
        _layer->SetDrift(_drift.x, _drift.y);
}

void CloudField::Update()
{
    Advance(static_cast<float>(GetWorld().GetTime().deltaTime));
}

void CloudField::Avoid(const PillarObstacles& obstacles)
{
    if (_layer)
        _layer->Avoid(obstacles);
}

void CloudField::Cull(const Engine::FrustumPlanes& frustum, const Engine::Vector3& cameraPosition)
{
    if (_layer)
        _layer->Cull(frustum, cameraPosition);
}

void CloudField::OnDestroy()
{
    // The layer's destructor does not remove its scene object, so Dispose must run before the
    // reset.
    if (_layer)
        _layer->Dispose();
    _layer.reset();
}

} // namespace CodeBase::Logic::Trials
