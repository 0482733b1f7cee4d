#pragma once

#include "engine/assets/AssetsFwd.h"

namespace CodeBase::Logic::Track {

// Makes the building blocks of track templates (the coin, the checkpoint
// gate, cones, the objects a part embeds) known to the template reader:
//   "TrackModel"       Shape, Size [x, y, z], Color, Material, Shader (see TrackModel)
//   "BoxCollider"      Size [x, y, z], Center [x, y, z], IsTrigger
//   "SphereCollider"   Radius, Center [x, y, z], IsTrigger
//   "Rigidbody"        Mass, Drag, AngularDrag, IsKinematic, UseGravity
//   "TrackCoin"        the coin's spin and bob (its first child is the model)
//   "Checkpoint"       a checkpoint gate (child "Line", a PlayerCarEnterObserver below)
//   "PlayerCarEnterObserver"  reports the player's car entering its trigger
//   "PropertyBlockColor"      Color: the passed mark of a gate
// A name another module registered first is left to it.
void RegisterTrackComponents(Engine::ComponentRegistry& registry);

} // namespace CodeBase::Logic::Track
