#pragma once
// The view settings of the run's drawing windows and the current view parameters the run hands to
// the library when it sets a window up.
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

struct WindowViewRecord {
    double AmplificationAxeZ = 0;
    double AmplificationPointe = 0;
    double BonaxeCubique = 0;
    double TailleEcranCoefficient = 0;
    double RayonMini = 0;              // m
    double EtendueRadiale = 0;         // radial extent of the view, m
    double RayonReference = 0;         // m
    double RayonSphere = 0;            // m
    double FocusViewValue = 0;
    double Initialised = 0;            // 1.0 once the window was initialised
    double LargeurEch0Mm = 0;
    double HauteurEch0Mm = 0;
};

// One record per drawing window 0 to 10; the run fills window 0, the body windows the others.
extern rt::FixedArray<WindowViewRecord, 0, 10> WindowViewSettings;
// The run's current values of these view parameters.
extern double BonaxeCubique;
extern double LargeurEch0Mm;
extern double HauteurEch0Mm;
extern double TailleEcranCoefficient;
// Centre offset of the spheres drawn by DrawSphereTriedres, m.
extern Vec3 SphereCentre;
// Line type of the axes (codes of the library's LineAttribut).
extern double AxisLineType;
// Pen colour (red, green, blue 0..255) of the drawing in progress.
extern Vec3 PenColourRGB;
// 1.0 when the run was started with "NoAxe" ticked: no orbit triad.
extern double NoAxeFlag;

// 0 when the program starts; the Sun System window set-ups set 1, and the second propagation run
// sets up its windows only while it is 0. Nothing sets it back.
extern double DrawingSetupMode;

// Start-of-program values.
void ResetRunDrawing();
