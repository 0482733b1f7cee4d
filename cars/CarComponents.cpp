/*
 * Registers four car components under the names used in templates, with readers that copy authored
 * fields onto a component where it has some.
 */
#include "cars/CarComponents.h"

#include "cars/CarController.h"
#include "cars/Eliminator.h"
#include "cars/FeverModeController.h"
#include "cars/OpponentElimination.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

namespace CodeBase::Cars::Core {

void RegisterCarComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<CarController>("CarController", [](CarController& car, Engine::FieldReader& fields) {
        // The local starts from the component's own mask and is written back only when the read
        // reports success, so a template without the field keeps the default.
        int mask = static_cast<int>(car.RoadLayer);
        if (fields.Int("RoadLayer", mask))
            car.RoadLayer = static_cast<Engine::LayerMask>(mask);
        fields.Bool("IsPlayer", car.IsPlayer);
    });
    registry.Register<FeverModeController>("FeverModeController");
    registry.Register<Eliminator>("Eliminator", [](Eliminator& eliminator, Engine::FieldReader& fields) {
        // The flag is reached through its getter and setter, so the value is read into a local
        // first.
        bool offensive = eliminator.IsOffensive();
        if (fields.Bool("Offensive", offensive))
            eliminator.SetOffensive(offensive);
    });
    registry.Register<OpponentElimination>(
        "OpponentElimination", [](OpponentElimination& elimination, Engine::FieldReader& fields) {
            bool authority = elimination.HasAuthority();
            if (fields.Bool("Authority", authority))
                elimination.SetAuthority(authority);
        });
}

} // namespace CodeBase::Cars::Core
