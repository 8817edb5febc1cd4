#include "LumavOrbital/output/ResultRows.h"

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "platform/runtime/Strings.h"

double ResultRowCount = 0;
double ResultsClosed = 0;

void ResetResultRows() {
    ResultRowCount = 0;
    ResultsClosed = 0;
}

void Results(ElementsRecord& elements, double& time, double& rowCode, std::string& label) {
    // In the fast mode only the first rows of a run are kept.
    if (FastRowCount > 1 && NoPlot3d) return;
    if (ResultsClosed >= 1) return;
    if (rowCode == -1) return;
    if (rowCode == 200) rowCode = 0;
    if (rowCode == 300) {
        rowCode = 0;
        ResultsClosed = 1;
    }
    label = label == "DEL.Planetefoyer" ? rt::Trim(DEL.Planetefoyer.Text()) : rt::Trim(label);
    elements.Time = time;
    ResultRowCount += 1;
    if (NoPlot3d) FastRowCount += 1;
}
