/*
 * Lays coins, and cones if wanted, in concentric rings around the object when it starts. Start
 * puts both kinds under one container, so they follow the object as it moves or turns. The
 * templates and ring settings are read only there, so they must be set before it runs.
 */
#include "track/BonusTrackCircleOfCoins.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "track/TrackCoin.h"

namespace CodeBase::Logic::Track {

void BonusTrackCircleOfCoins::SetTemplates(
    std::shared_ptr<const Engine::Template> coin, std::shared_ptr<const Engine::Template> cone)
{
    _coin = std::move(coin);
    _cone = std::move(cone);
}

void BonusTrackCircleOfCoins::Start()
{
    Engine::Object* container = GetWorld().CreateObject(ContainerName, GetObject());
    container->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    _container = container->GetHandle();

    auto lay = [&](const Ring& ring, const Engine::Template& source, float lift, float scale) {
        // A ring without items is left out here, before the count is used as a divisor.
        if (ring.Count <= 0)
            return;
        const float step = 360.0f / static_cast<float>(ring.Count);
        for (int i = 0; i < ring.Count; ++i) {
            // Twenty items stand 18 degrees apart. Item 5 is at 90 degrees, on the local +Z axis.
            const float angle = i * step * Engine::Mathf::Deg2Rad;
            // Layers share the angle, so their items line up along spokes. With the default radius
            // and shift, a second layer lies at 19.5 + 2 x 3.9 = 27.3 m. Zero layers lay nothing.
            for (int j = 1; j <= ring.Layers; ++j) {
                const float r = ring.Radius + ring.RadiusShift * j;
                Engine::Object* item = GetWorld().Instantiate(source, container);
                item->GetTransform().SetLocalPosition(Engine::Vector3(std::cos(angle) * r, lift, std::sin(angle) * r));
                // A scale of 1 leaves the template's own scale alone, which is how the cones keep
                // theirs.
                if (scale != 1.0f)
                    item->GetTransform().SetLocalScale(Engine::Vector3::One() * scale);
            }
        }
    };
    if (_coin)
        lay(Coins, *_coin, Lift, TrackCoin::Scale);
    if (UseCones && _cone)
        lay(Cones, *_cone, 0.0f, 1.0f);
}

} // namespace CodeBase::Logic::Track
