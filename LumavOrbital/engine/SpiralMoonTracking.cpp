#include "LumavOrbital/engine/SpiralMoonTracking.h"

#include <cmath>
#include <string>

#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/engine/MoonApproachMonitor.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double& MoonDistance = PerturbBodyDistance;
Vec3 MoonRelPosition;
double MoonMinDistance = 0;
double MoonMinTime = 0;
Vec3 MoonMinPosition;
double MoonRadiusNoteLogged = 0;

namespace {
constexpr double kMoonTheoryNumber = 31;
}  // namespace

bool IsMoonName(const std::string& name) {
    const std::string key = TrimUcase(name);
    return !key.empty() && PlanetNumber(key) == kMoonTheoryNumber;
}

void SpiralMoonFlag() {
    if (TrimUcase(DPU.PerturbSwitch.Text()) != "AVECPERTURB") return;
    const bool moonNamed = IsMoonName(DPU.PerturbBodies[1].Text()) || IsMoonName(DPU.PerturbBodies[2].Text());
    PerturbBody1On = moonNamed && MoonDistance < PerturbBodySlot1.InfluenceRadius ? 1 : 0;
}

void WriteMoonAngleFile(const ElementsRecord& e) {
    // Written whole, one number a line as Write # gives it: a disk that cannot take the new angles
    // leaves the old file (or none), never a cut number for the constellation to read back.
    rt::WriteWholeFile(LunTmpPath,
                       rt::NumberText(DegPos(e.Incl)) + rt::CrLf + rt::NumberText(DegPos(e.Omega)) + rt::CrLf);
}

void SpiralMoonPass(SpiralMoonWatch& watch, const State8& next, double T) {
    const PlanetSlot& body = PerturbBodySlot1;
    if (body.GM == 0) return;
    State8 rel = next, relP;
    for (int i = 1; i <= 6; ++i) rel[i] = next[i] - PerturbAstreState[i];
    xPolarise(rel, relP);
    CalculOrbite(relP, body.GM, body.Radius, OrbitElements);
    watch.PeriluneAltitude = OrbitElements.AltPer;
    StatePos(rel, MoonRelPosition);
    MoonDistance = relP[1];
    const double difference = MoonDistance - Norme(MoonRelPosition);
    // Two forms of one distance agree to round-off; a larger gap is noted once per run.
    if (std::fabs(difference) > 1e-9 * std::max(1.0, MoonDistance) && MoonRadiusNoteLogged == 0) {
        MoonRadiusNoteLogged = 1;
        LogWarning("_Rayon lune" + GeneralNumber(difference));
    }
    KeepMinimum(MoonRelPosition, MoonDistance, T, MoonMinPosition, MoonMinDistance, MoonMinTime);
    const std::string altitude = FormatPattern(MoonMinDistance - body.Radius, "  #,##0,000.\\m ");
    const std::string time = FormatPattern(MoonMinTime, "  #,##0,000.0\\s");
    if (watch.TrackingStarted == 1) Panel().ShowMoonClosestApproach("alt Mini Sat % Lune" + altitude + time);
    if (watch.TrackingStarted == 0) {
        watch.ClosestSoFar = MoonDistance;
        watch.ApproachDone = 0;
        watch.TrackingStarted = 1;
    }
    // A distance is compared with the periapsis distance about the body, not with its altitude; at
    // the periapsis itself the two agree only to round-off.
    const double periluneDistance = watch.PeriluneAltitude + body.Radius;
    if (watch.ApproachDone != 0 || MoonDistance < periluneDistance * (1 - 1e-9)) return;
    if (MoonDistance <= watch.ClosestSoFar) {
        watch.ClosestSoFar = MoonDistance;
        return;
    }
    // Receding: the closest approach of this run has passed.
    MoonApproachElements = OrbitElements;
    try {
        WriteMoonAngleFile(MoonApproachElements);
    } catch (const std::exception& e) {
        UserWarning(" FauteplotRung: " + LunTmpPath + " could not be written (" + e.what() + ")");
    }
    double t = T, code = 0;
    std::string label = "DEL.Planetefoyer";
    Results(OrbitElements, t, code, label);
    watch.ApproachDone = 1;
}

void StartSpiralMoonRun() { MoonRadiusNoteLogged = 0; }

void ResetSpiralMoonTracking() {
    MoonRelPosition = Vec3{};
    MoonMinDistance = MoonMinTime = 0;
    MoonMinPosition = Vec3{};
    StartSpiralMoonRun();
}
