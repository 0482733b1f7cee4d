/*
 * Tells the component registry how to fill the race camera's components from authored data.
 * Register ties each type name to a reader, and a reader moves named fields into the component,
 * either straight into its members or through its setters. Enumerations are authored as text and
 * matched name by name, and an unknown name is reported through the field reader. Register only
 * stores the readers, which run later with a component and its fields.
 */
#include "race/RaceCameraComponents.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "race/CameraManager.h"
#include "race/PlayerCarFollower.h"
#include "race/RaceCameraSettings.h"
#include "race/WorldManager.h"

namespace CodeBase::Race {

namespace {

// Reads the brain's default blend from a nested record. The caller's blend is changed in place, so
// a style that is not authored keeps the value it had.
void ReadBlend(Engine::FieldReader& fields, Engine::CameraBlendDefinition& blend)
{
    fields.Record("DefaultBlend", [&blend](Engine::FieldReader& record) {
        std::string style;
        if (record.String("Style", style)) {
            // The match is exact and case-sensitive: "EaseIn" is accepted, while "easein" falls
            // through to Fail and leaves the style as it was.
            if (style == "Cut")
                blend.style = Engine::CameraBlendStyle::Cut;
            else if (style == "EaseInOut")
                blend.style = Engine::CameraBlendStyle::EaseInOut;
            else if (style == "EaseIn")
                blend.style = Engine::CameraBlendStyle::EaseIn;
            else if (style == "EaseOut")
                blend.style = Engine::CameraBlendStyle::EaseOut;
            else if (style == "Linear")
                blend.style = Engine::CameraBlendStyle::Linear;
            else
                record.Fail("Style", "no blend style of that name");
        }
        // Read outside the style check, so a record may give a time without naming a style.
        record.Float("Time", blend.time);
    });
}

// Fills a virtual camera from its fields. Priority, follow target and look-at target go through
// setters, so they are read into locals first; the remaining values are written directly into the
// camera's follow, look-at and lens settings.
void ReadVirtualCamera(Engine::VirtualCamera& camera, Engine::FieldReader& fields)
{
    // Starts from the present priority, and the setter runs only when the field was read.
    int priority = camera.Priority();
    if (fields.Int("Priority", priority))
        camera.SetPriority(priority);
    Engine::Object* follow = nullptr;
    // The setter is called only on a successful read, so a camera without this field keeps its
    // follow target and is not reset to null.
    if (fields.ObjectRef("Follow", follow))
        camera.SetFollow(follow);
    Engine::Object* lookAt = nullptr;
    if (fields.ObjectRef("LookAt", lookAt))
        camera.SetLookAt(lookAt);
    fields.Vector3("FollowOffset", camera.follow.offset);
    std::string binding;
    // Same scheme as the blend style: no field leaves the binding alone, and an unknown name is
    // reported under the field's own key.
    if (fields.String("Binding", binding)) {
        if (binding == "WorldSpace")
            camera.follow.binding = Engine::FollowBinding::WorldSpace;
        else if (binding == "LockToTargetWithWorldUp")
            camera.follow.binding = Engine::FollowBinding::LockToTargetWithWorldUp;
        else if (binding == "LockToTarget")
            camera.follow.binding = Engine::FollowBinding::LockToTarget;
        else
            fields.Fail("Binding", "no follow binding of that name");
    }
    fields.Float("XDamping", camera.follow.xDamping);
    fields.Float("YDamping", camera.follow.yDamping);
    fields.Float("ZDamping", camera.follow.zDamping);
    fields.Float("YawDamping", camera.follow.yawDamping);
    fields.Vector3("LookAtOffset", camera.lookAt.offset);
    fields.Float("ScreenY", camera.lookAt.screenY);
    fields.Float("FieldOfView", camera.lens.fieldOfView);
    fields.Float("NearClipPlane", camera.lens.nearClipPlane);
    fields.Float("FarClipPlane", camera.lens.farClipPlane);
}

} // namespace

// The strings here are the names used in the authored data. Renaming a C++ type or member does not
// change them, and changing a string cuts off the data already written with it.
void RaceCameraComponents::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<Engine::CameraBrain>("CameraBrain", [](Engine::CameraBrain& brain, Engine::FieldReader& fields) {
        ReadBlend(fields, brain.defaultBlend);
        fields.Bool("IgnoreTimeScale", brain.ignoreTimeScale);
    });
    // ReadVirtualCamera already takes the component and the field reader, so it is passed as it
    // is, without a lambda.
    registry.Register<Engine::VirtualCamera>("VirtualCamera", ReadVirtualCamera);
    registry.Register<CameraManager>("CameraManager", [](CameraManager& camera, Engine::FieldReader& fields) {
        // The brain and the cameras are read as references to components, while the two transform
        // fields below are read as references to objects. The leading underscores are part of the
        // keys.
        fields.ComponentRef("CamBrain", camera.CamBrain);
        fields.ComponentRef("StartVcam", camera.StartVcam);
        fields.ComponentRef("DeadVcam", camera.DeadVcam);
        fields.ComponentRef("RaceVcam_Top", camera.RaceVcam_Top);
        fields.ComponentRef("RaceVcam_3rd", camera.RaceVcam_3rd);
        fields.ComponentRef("Finish_360Vcam", camera.Finish_360Vcam);
        fields.ComponentRef("FinishLandingVcam", camera.FinishLandingVcam);
        fields.ComponentRef("FinishVcam", camera.FinishVcam);
        fields.ComponentRef("ResultVcam", camera.ResultVcam);
        fields.ComponentRef("_reviveStartVcam", camera._reviveStartVcam);
        fields.ComponentRef("_lobbyVcam", camera._lobbyVcam);
        fields.ObjectRef("PlayerCarOriginTransform", camera.PlayerCarOriginTransform);
        fields.ObjectRef("_mainCamTransform", camera._mainCamTransform);
        fields.Bool("isTestingVideo", camera.isTestingVideo);
        fields.Vector3("_startCameraOffset", camera._startCameraOffset);
    });
    registry.Register<PlayerCarFollower>("PlayerCarFollower", [](PlayerCarFollower& follower, Engine::FieldReader& fields) {
        // The world is a component reference because the follower subscribes to its event; the
        // anchors are plain objects, as only their transforms are moved.
        fields.ComponentRef("_world", follower._world);
        fields.ObjectRef("_target", follower._target);
        fields.ObjectRef("_origin", follower._origin);
    });
    // Registered without a reader because it has no authored fields; the name still has to be
    // known for data to use it.
    registry.Register<RaceCameraSettings>("RaceCameraSettings");
}

} // namespace CodeBase::Race
