/*
 * Teaches a component registry how to fill track components from the fields of a template. Each
 * entry pairs a type name with a function that copies fields into a new component, and an entry
 * without settings gets an empty function. The physics components and the colour mark go through
 * their setters, while the model is filled directly, checked and then built. The names and field
 * names are the template format, so renaming one here breaks the templates that use it.
 */
#include "track/TrackComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "track/Checkpoint.h"
#include "track/PlayerCarEnterObserver.h"
#include "track/PropertyBlockColor.h"
#include "track/TrackCoin.h"
#include "track/TrackModel.h"

namespace CodeBase::Logic::Track {

namespace {

// Skipping a known name also lets registration run twice on one registry. T has to be spelled out
// at each call, since it cannot be deduced from a lambda.
template <typename T>
void Add(Engine::ComponentRegistry& registry, const char* name, std::function<void(T&, Engine::FieldReader&)> read)
{
    if (!registry.Contains(name))
        registry.Register<T>(name, std::move(read));
}

} // namespace

void RegisterTrackComponents(Engine::ComponentRegistry& registry)
{
    Add<TrackModel>(registry, "TrackModel", [](TrackModel& model, Engine::FieldReader& fields) {
        fields.String("Shape", model.Shape);
        fields.Vector3("Size", model.Size);
        fields.Color("Color", model.Color);
        fields.String("Material", model.Material);
        fields.String("Shader", model.Shader);
        // The allowed names are repeated in the message by hand, so a new shape has to be added
        // there as well.
        if (!TrackModel::IsShape(model.Shape))
            fields.Fail("Shape", "'" + model.Shape + "' is not a shape (Box, Cylinder, Disc, Cone, Arch)");
        // The lower bound is written as a negated comparison so that NaN is refused too; a plain
        // Size.x <= 0 would let it through. A size of [1, -1, 1] fails here, and [1, 1e9, 1] fails
        // the upper bound.
        if (!(model.Size.x > 0.0f) || !(model.Size.y > 0.0f) || !(model.Size.z > 0.0f) || model.Size.x > 1000.0f
            || model.Size.y > 1000.0f || model.Size.z > 1000.0f)
            fields.Fail("Size", "expected sizes above 0 and at most 1000 m");
        // Build comes last because the reader only fills plain members; built earlier, the model
        // would not have the template's values.
        model.Build();
    });
    // The coin and checkpoint templates' own behaviour (Track/Coin, Track/Checkpoint).
    Add<TrackCoin>(registry, "TrackCoin", {});
    Add<Checkpoint>(registry, "Checkpoint", {});
    Add<PlayerCarEnterObserver>(registry, "PlayerCarEnterObserver", {});
    Add<PropertyBlockColor>(registry, "PropertyBlockColor", [](PropertyBlockColor& mark, Engine::FieldReader& fields) {
        // Each local starts from the component's current value, and the setter runs only when the
        // reader returns true. Without that, the component keeps its own default. The physics
        // entries below work the same way.
        Engine::Color color = mark.Color();
        if (fields.Color("Color", color))
            mark.SetColor(color);
    });
    Add<Engine::BoxCollider>(registry, "BoxCollider", [](Engine::BoxCollider& box, Engine::FieldReader& fields) {
        Engine::Vector3 size = box.Size(), center = box.Center();
        bool trigger = box.IsTrigger();
        if (fields.Vector3("Size", size))
            box.SetSize(size);
        if (fields.Vector3("Center", center))
            box.SetCenter(center);
        if (fields.Bool("IsTrigger", trigger))
            box.SetIsTrigger(trigger);
    });
    Add<Engine::SphereCollider>(
        registry, "SphereCollider", [](Engine::SphereCollider& sphere, Engine::FieldReader& fields) {
            float radius = sphere.Radius();
            Engine::Vector3 center = sphere.Center();
            bool trigger = sphere.IsTrigger();
            if (fields.Float("Radius", radius))
                sphere.SetRadius(radius);
            if (fields.Vector3("Center", center))
                sphere.SetCenter(center);
            if (fields.Bool("IsTrigger", trigger))
                sphere.SetIsTrigger(trigger);
        });
    Add<Engine::Rigidbody>(registry, "Rigidbody", [](Engine::Rigidbody& body, Engine::FieldReader& fields) {
        float mass = body.Mass(), drag = body.Drag(), angularDrag = body.AngularDrag();
        bool kinematic = body.IsKinematic(), gravity = body.UseGravity();
        if (fields.Float("Mass", mass))
            body.SetMass(mass);
        if (fields.Float("Drag", drag))
            body.SetDrag(drag);
        if (fields.Float("AngularDrag", angularDrag))
            body.SetAngularDrag(angularDrag);
        if (fields.Bool("IsKinematic", kinematic))
            body.SetIsKinematic(kinematic);
        if (fields.Bool("UseGravity", gravity))
            body.SetUseGravity(gravity);
    });
}

} // namespace CodeBase::Logic::Track
