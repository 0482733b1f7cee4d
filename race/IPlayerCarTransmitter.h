#pragma once

#include "track/IPlayerCarTransmitter.h"

namespace CodeBase::Race {

// The track's one-shot triggers own the marker; the race's car facade implements it.
using IPlayerCarTransmitter = Logic::Track::IPlayerCarTransmitter;

} // namespace CodeBase::Race
