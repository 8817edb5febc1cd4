#include "LumavOrbital/engine/RunDriver.h"

void RunComputation() {
  // The large run loop is not there yet: nothing is computed.
}
