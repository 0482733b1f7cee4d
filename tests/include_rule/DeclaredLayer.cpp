// Compiled against game_track alone: its own headers and those of the core it
// links must be found, so the undeclared probe fails for the rule only.
#include "core/IService.h"
#include "track/TrackPath.h"

void IncludeRuleProbeDeclaredLayer() {}
