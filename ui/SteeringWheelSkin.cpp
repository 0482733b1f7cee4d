/*
 * Picks the steering image and its square size from the race car's model.
 */
#include "ui/SteeringWheelSkin.h"

#include "core/EnumExtension.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/IRaceCarService.h"

namespace CodeBase::UI {

void SteeringWheelSkin::Construct(Race::IRaceCarService& raceCar)
{
    _raceCar = &raceCar;
    // Construct and OnEnable may come in either order; whichever completes the pair does the work,
    // since Apply returns early without a car service.
    if (IsActiveAndEnabled())
        Apply();
}

void SteeringWheelSkin::Apply()
{
    auto* image = GetComponent<Engine::Image>();
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!_raceCar || !image || !rect)
        return;
    const bool bike = Extensions::EnumExtension::IsMotorBike(_raceCar->ModelId());
    const Engine::SpritePtr& sprite = bike ? _bikeSteering : _carWheel;
    // An unset sprite leaves the current image, though the size still changes.
    if (sprite)
        image->SetSprite(sprite);
    const float size = bike ? BikeSteeringSize : CarWheelSize;
    rect->SetSizeDelta({size, size});
}

} // namespace CodeBase::UI
