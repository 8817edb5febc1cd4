/*
 * Forwards each recorded point's text step, with its first-point flag and values, to the installed
 * writer, and does nothing while none is installed.
 */
#include "LumavOrbital/output/PointTextFiles.h"

PointTextWriter InstalledPointTextWriter = nullptr;

void InstallPointTextWriter(PointTextWriter writer) { InstalledPointTextWriter = writer; }

void PointTextStep(bool first, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp, double& Lo) {
    if (InstalledPointTextWriter != nullptr) InstalledPointTextWriter(first, Y, P6, T, Force, Isp, Lo);
}

void ResetPointTextFiles() {}
