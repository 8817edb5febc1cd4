#include "LumavOrbital/runstate/AdvancedData.h"

rt::FixedArray<double, -10, 101> DIVdataGLOB{};

void ResetAdvancedData() { DIVdataGLOB.Fill(0); }
