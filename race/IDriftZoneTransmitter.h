#pragma once

#include "race/IPlayerCarTransmitter.h"
#include "track/IDriftZoneTransmitter.h"

namespace CodeBase::Race {

// The drift zones (track) own the facade they follow; the player's car implements it.
using IDriftZoneTransmitter = Logic::Track::IDriftZoneTransmitter;

} // namespace CodeBase::Race
