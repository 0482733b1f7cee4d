#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Race {

// The race camera's component types, with how their authored fields are
// read: the rig's brain and virtual cameras, the director, the chase
// camera's settings and the anchors that follow the player's car.
//
//   CameraBrain       DefaultBlend {"Style": "Cut"|"EaseInOut"|"EaseIn"|"EaseOut"|"Linear", "Time": s},
//                     IgnoreTimeScale
//   VirtualCamera     Priority, Follow, LookAt (object refs), FollowOffset [x,y,z],
//                     Binding "WorldSpace"|"LockToTargetWithWorldUp"|"LockToTarget",
//                     XDamping, YDamping, ZDamping, YawDamping, LookAtOffset, ScreenY,
//                     FieldOfView, NearClipPlane, FarClipPlane
//   CameraManager     the brain, the ten cameras, PlayerCarOriginTransform,
//                     _mainCamTransform, isTestingVideo, _startCameraOffset
//   PlayerCarFollower _world, _target, _origin
//   RaceCameraSettings (no fields)
class RaceCameraComponents {
public:
    static void Register(Engine::ComponentRegistry& registry);
};

} // namespace CodeBase::Race
