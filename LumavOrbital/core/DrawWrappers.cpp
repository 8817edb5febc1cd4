#include "LumavOrbital/core/DrawWrappers.h"

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "platform/classserver/ClassServer.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

std::shared_ptr<_clsLumavDraw> DrawingEngine;

namespace {
constexpr int kViewerFile = 24;  // LumavCar.txv, opened by the run output
}

_clsLumavDraw& Draw() {
    if (!DrawingEngine) {
        void* object = nullptr;
        int status = classserver::CreateInstance(kClsLumavDrawClsid, kClsLumavDrawIid, &object);
        if (status != classserver::kS_OK || !object)
            rt::Raise(429, "ActiveX component can't create object");
        DrawingEngine.reset(static_cast<_clsLumavDraw*>(object));
    }
    return *DrawingEngine;
}

void CheckDraw(int status, const char* method) {
    if (status != kDrawOk)
        rt::Raise(status, std::string("Method '") + method + "' of object '_clsLumavDraw' failed");
}

void SetLegendXYZ(std::string& x, std::string& y, std::string& z) {
    CheckDraw(Draw().LegendXYZ(x, y, z), "LegendXYZ");
}

void SelectImageColour(double& window, double& red, double& green, double& blue) {
    _clsLumavDraw& d = Draw();
    DrawVariant w = DrawVariant::Ref(window);
    CheckDraw(d.ChangeImageWindowTo(w), "ChangeImageWindowTo");
    CheckDraw(d.RGBcol(red, green, blue), "RGBcol");
}

void ResetColour() { CheckDraw(Draw().unRGBcol(), "unRGBcol"); }

void DrawSphereTriedres(double& sphereRadius, Vec3& centre, double& referenceRadius, double& arcs) {
    CheckDraw(Draw().PlotSphereTriedres(sphereRadius, centre[1], centre[2], centre[3], referenceRadius, arcs),
              "PlotSphereTriedres");
}

void DrawText3d(std::string& text) {
    if (NoPlot3d) return;
    CheckDraw(Draw().Text3d(text), "Text3d");
}

void DrawText3dr(double& x, double& y, double& xOffsetMm, double& yOffsetMm, std::string& text) {
    CheckDraw(Draw().Text3dr(x, y, xOffsetMm, yOffsetMm, text), "Text3dr");
}

void PlotPointScaled(double& k, Vec3& v) {
    _clsLumavDraw& d = Draw();
    double x = v[1] / k, y = v[2] / k, z = v[3] / k;
    CheckDraw(d.Plot3d(x, y, z), "Plot3d");
}

void PlotPointRecorded(Vec3& v, std::string& code, std::string& label) {
    // Recording must never stop a run: a failed drawing or a viewer file that is not open is ignored.
    try {
        Draw().Plot3d(v[1], v[2], v[3]);
    } catch (const std::exception&) {
    }
    try {
        std::string line = rt::Str(v[1]) + " \t" + rt::Str(v[2]) + " \t" + rt::Str(v[3]) + " \t" + code + "\t";
        line += label.empty() ? "\t" : code + "\t" + label;
        rt::Print(kViewerFile, line);
    } catch (const std::exception& e) {
        // The drawing goes on; a viewer file the disk cannot take is said once, naming it.
        SayIfWriteFailure("Constellation", CartTxvPath, e);
    }
}

void PlotPoint(Vec3& v) {
    if (NoPlot3d) return;
    CheckDraw(Draw().Plot3d(v[1], v[2], v[3]), "Plot3d");
}

void SetLineAttribut(double& code) { CheckDraw(Draw().LineAttribut(code), "LineAttribut"); }

void SetPolice(double& size, std::string& fontName) { CheckDraw(Draw().Police(size, fontName), "Police"); }

void DrawPointe3d(Vec3& a, Vec3& b) {
    if (NoPlot3d) return;
    CheckDraw(Draw().Pointe3d(a[1], a[2], a[3], b[1], b[2], b[3]), "Pointe3d");
}

void OpenMasterFile(DrawVariant& code, double& skip) {
    _clsLumavDraw& d = Draw();
    DrawVariant s = DrawVariant::Ref(skip);
    CheckDraw(d.MasterOpenFile(code, s), "MasterOpenFile");
}

void EndAllDrawings() {
    if (!DrawingEngine) return;
    try {
        DrawingEngine->endall();
    } catch (const std::exception&) {
        // The program ends anyway.
    }
}

void ResetDrawWrappers() { DrawingEngine.reset(); }
