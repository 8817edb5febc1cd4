/*
 * Defines the program-wide run values and sets them once during static initialisation.
 */
#include "LumavOrbital/runstate/ProgramGlobals.h"

bool NoPlot3d;
std::string NewLineStr;
std::string NbspStr;
double PorkchopOnlyMode;
double DirectRunFlag;
double FastRowCount;
std::string XlsDocDirectory;
std::string CmdLineRecordArg;
double HalfStepCheckFlag;

void ResetProgramGlobals() {
    NoPlot3d = false;
    NewLineStr = "\r\n";
    NbspStr = "\xC2\xA0";
    PorkchopOnlyMode = 0;
    DirectRunFlag = 0;
    FastRowCount = 0;
    XlsDocDirectory.clear();
    CmdLineRecordArg.clear();
    HalfStepCheckFlag = 0;
}

namespace {
// Runs before main, after this file's definitions above are constructed; initialisers in other
// files may run before it.
const bool g_initialised = (ResetProgramGlobals(), true);
}
