#pragma once
// The program's one instance of the drawing class and the thin wrappers most drawing calls go
// through: each makes sure the instance exists, passes 3-vectors element by element and applies the
// fast-mode rule where it has one.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "aDll/api/clsLumavDraw.h"
#include "shared/Vectors.h"

// Created through the class server at first use and kept until the program ends; tests put a
// recording implementation here.
extern std::shared_ptr<_clsLumavDraw> DrawingEngine;

// The instance, created when DrawingEngine is empty; raises error 429 when it cannot be created.
// Every call counts in DrawUses.
_clsLumavDraw& Draw();
extern std::uint64_t DrawUses;

// Pen values compared bit for bit, so that -0 and 0 or two different non-numbers are never taken
// for one another.
inline bool SamePenBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The window and pen colour a wrapper last set through the library. The library keeps both between
// calls, so asking for them again changes nothing as long as the instance is the same one and
// nothing has used it since (DrawUses unchanged): Holds says so, and the caller may skip its calls.
struct DrawPenMemory {
    std::weak_ptr<_clsLumavDraw> engine;
    const _clsLumavDraw* instance = nullptr;  // the object engine points at
    std::uint64_t uses = 0;
    double window = 0, red = 0, green = 0, blue = 0;
    bool kept = false;
    // Inline: the thrust asks at every step. The same instance: the kept one still alive (a new
    // one at the address of a released one has its own pen) and DrawingEngine pointing at it.
    bool Holds(double w, double r, double g, double b) const {
        if (!kept || uses != DrawUses || DrawingEngine.get() != instance || engine.expired()) return false;
        return SamePenBits(window, w) && SamePenBits(red, r) && SamePenBits(green, g) && SamePenBits(blue, b);
    }
    // After the calls that set them succeeded.
    void Keep(double window, double red, double green, double blue);
    void Forget() { *this = DrawPenMemory{}; }
};
// Raises the error of a failed library call (the call's status as the error number).
void CheckDraw(int status, const char* method);

void SetLegendXYZ(std::string& x, std::string& y, std::string& z);
// Makes `window` the library's current window and sets its pen colour; CurrentImageNo is unchanged.
void SelectImageColour(double& window, double& red, double& green, double& blue);
void ResetColour();
void DrawSphereTriedres(double& sphereRadius, Vec3& centre, double& referenceRadius, double& arcs);
void DrawText3d(std::string& text);                     // nothing in the fast mode
void DrawText3dr(double& x, double& y, double& xOffsetMm, double& yOffsetMm, std::string& text);
void PlotPointScaled(double& k, Vec3& v);               // drawn at v / k, also in the fast mode
// Draws v and writes one line to the viewer text file (file 24); every failure is ignored.
void PlotPointRecorded(Vec3& v, std::string& code, std::string& label);
void PlotPoint(Vec3& v);                                // nothing in the fast mode
void SetLineAttribut(double& code);
void SetPolice(double& size, std::string& fontName);
void DrawPointe3d(Vec3& a, Vec3& b);                     // nothing in the fast mode
void OpenMasterFile(DrawVariant& code, double& skip);

// endall of the instance: the library's windows and forms unloaded; nothing when no instance was
// ever created (no window of the library is open then), and a failing library is ignored.
void EndAllDrawings();

// Start-of-program state: no instance.
void ResetDrawWrappers();
