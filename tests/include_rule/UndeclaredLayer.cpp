// Compiled against game_track alone: the track sits below the cars, so the
// cars' headers must not be found. Building this must fail.
#include "cars/CarController.h"
