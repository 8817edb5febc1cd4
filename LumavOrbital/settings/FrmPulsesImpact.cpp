// The manoeuvre form's lunar impact calculator (a frame brought into view by pointing at its
// sketch) and the twenty-year ephemerides export of perturbing body 1.
#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EphemeridesFile.h"
#include "LumavOrbital/dynamics/OrbitDesign.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FormPlacement.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

namespace {

std::string ImpactText(double t, double th, const char* tail) {
    return "à " + FormatPattern(t, " #,##0.0\\s ") + FormatPattern(th, " #,##.00\\° ") + tail;
}

}  // namespace

void FrmPulsesForm::LayOutImpactCalculator() {
    // The calculator waits beyond the right edge of the form; pointing at its sketch brings it over
    // the thrust arcs and puts it back.
    Place(Cadre3, nullptr, Width() + 120, 120, 5040, 3720);
    Cadre3.SetCaption("");
    Cadre3.SetVisible(false);
    forms::Control* c3 = &Cadre3;
    Place(Etiquette20, c3, 120, 240, 2400, 255);
    Etiquette20.SetCaption("Impact Lunaire");
    Place(Image1, c3, 120, 600, 4800, 1800);
    Image1.SetAutoRedraw(true);
    Place(Etiquette23, c3, 120, 2565, 1800, 255);
    Etiquette23.SetCaption("DeltaTemps Lune");
    Place(Texte24, c3, 2040, 2535, 2880, 285);
    Texte24.SetText("delta temps");
    Place(Etiquette24, c3, 120, 2940, 4800, 255);
    Etiquette24.SetCaption("Durée Périgée/Impact et Angle ThétaLune");
    Place(Texte23, c3, 120, 3270, 4800, 285);
    Texte23.SetText("Impact temps, angle°");

    Place(Command2, &Cadre2, 3900, 300 + 10 * 330 - 15, 1860, 315);
    Command2.SetCaption("ephemerid");
    Command2.SetToolTipText(
        "Generate a file with the ephemerid of the body with respect to the current focus for 20 years. The frame "
        "can be equatorial or ecliptic (information in displayed in the file).");
}

void FrmPulsesForm::InstallImpactHandlers() {
    Texte23.Click = [this] { LunarImpactClick(); };
    Texte24.Click = [this] { LunarImpactClick(); };
    Texte24.DblClick = [this] { LunarImpactClick(); };
    Texte23.MouseMove = [this](int, int, double, double) { Texte23_MouseMove(); };
    Image1.MouseMove = [this](int, int, double, double) { Image1_MouseMove(); };
    Image1.Paint = [this] { DrawImpactSketch(); };
    Command2.Click = [this] { Command2_Click(); };
}

// The Earth, the Moon's orbit, the vehicle's orbit and the four places the calculator relates.
void FrmPulsesForm::DrawImpactSketch() {
    Image1.Cls();
    const double ex = 450, ey = 1280, moonOrbit = 3300;
    Image1.Circle(ex, ey, 120, 0x00FF0000);                            // the Earth
    Image1.Circle(ex, ey, moonOrbit, 0x00808080, 0, 0.16);              // the Moon's orbit
    Image1.Circle(ex, ey, moonOrbit, 0x00808080, TwoPi - 0.16, TwoPi);
    Image1.Circle(ex + 1900, ey, 2050, 0x000000C0, 0, TwoPi, 0.22);     // the vehicle's orbit
    Image1.Circle(ex + 130, ey, 45, 0x000000C0);                        // vehicle at time 0
    Image1.Circle(ex + moonOrbit * std::cos(0.12), ey - moonOrbit * std::sin(0.12), 70, 0x00404040);  // Moon at 0
    Image1.Circle(ex + moonOrbit, ey, 45, 0x000000FF);                  // crossing of the Moon's orbit
    const char* labels[4] = {"Sonde à T=0", "Lune à T=0", "Impact Sonde/trajectoire lunaire à T et à Théta Lune",
                             "Lune à DeltaT du point d'Impact Sonde/trajectoire lunaire"};
    for (int k = 0; k < 4; ++k) {
        Image1.SetCurrentX(60);
        Image1.SetCurrentY(20 + 190 * k);
        Image1.Print(labels[k]);
    }
}

// The calculator works on the run's own state (the polar state and elements) and the focus of the
// case: it waits for a running job's end.
void FrmPulsesForm::LunarImpactClick() {
    if (JobRunning()) return;
    double t = 0, th = 0;
    try {
        LunarImpact(t, th);
    } catch (const std::exception&) {
        UserWarning("LunarImpact fail");
    }
    Texte7.SetText(FormatPattern(th, " #,##0.0000 "));
    Texte4.SetText(FormatPattern(ValText(Texte24.Text()) + t, " # ##0.0000 "));
    Texte23.SetText(ImpactText(t, th, "Impact "));
}

void FrmPulsesForm::Texte23_MouseMove() {
    if (JobRunning()) return;
    double t = 0, th = 0;
    try {
        LunarImpact(t, th);
    } catch (const std::exception&) {
    }
    Texte23.SetText(ImpactText(t, th, "Impact lune "));
    // The shift implied by body 1's present time 0.
    Texte24.SetText(FormatPattern(ValText(Texte4.Text()) - t, " #,##0.0"));
}

void FrmPulsesForm::Image1_MouseMove() {
    if (Cadre3.Left() == Cadre4.Left()) {
        Cadre3.Move(Cadre3HomeLeft, Cadre3HomeTop);
    } else {
        Cadre3HomeLeft = Cadre3.Left();
        Cadre3HomeTop = Cadre3.Top();
        Cadre3.Move(Cadre4.Left(), Cadre2.Top());
        DrawImpactSketch();
    }
}

void FrmPulsesForm::Command2_Click() {
    // Pending events run during the export: a second press waits for the first to end.
    if (EphemeridesRunning) return;
    // What is wrong with the inputs is said once, before any row.
    const std::string problem = EphemeridesProblem(ListeModifiable1(0).Text(), DEL.Planetefoyer.Text());
    if (!problem.empty()) {
        MsgBox(problem, vbExclamation, " Twenty Years Ephemerids");
        return;
    }
    EphemeridesRunning = true;
    // The boxes of body 1 show the progress; they get their values back at the end, so that a
    // later Save stores what the user had entered.
    forms::TextBox* boxes[7] = {&Texte4, &Texte7, &Texte9, &Texte15, &Texte8, &Texte16, &Texte25};
    std::string shown[7];
    for (int k = 0; k < 7; ++k) shown[k] = boxes[k]->Text();
    const std::string directory = EphemeridesDirectory();
    bool written = false;
    try {
        written = WriteEphemeridesFile(
            directory + "/" + EphemeridesFileName, ListeModifiable1(0).Text(), DEL.Planetefoyer.Text(),
            DEL.JulianDayT0, StartDayCount, [&](double timeS, const ElementsRecord& orbit) {
                Texte4.SetText(FormatPattern(timeS, "# ##0.0000"));
                Texte7.SetText(rt::CStr(DegPos(orbit.W + orbit.Phi)));
                Texte9.SetText(rt::CStr(DegPos(orbit.Omega)));
                Texte15.SetText(rt::CStr(DegPos(orbit.W)));
                Texte8.SetText(rt::CStr(DegPos(orbit.Incl)));
                Texte16.SetText(rt::CStr(orbit.Ecc));
                Texte25.SetText(rt::CStr(orbit.Period / 86400));
                forms::DoEvents();
            });
    } catch (const std::exception&) {
        written = false;
    }
    for (int k = 0; k < 7; ++k) boxes[k]->SetText(shown[k]);
    EphemeridesRunning = false;
    if (written)
        MsgBox("The file " + std::string(EphemeridesFileName) + " has been created in the directory " + directory +
                   "   ",
               vbInformation, " Twenty Years Ephemerids");
    else
        MsgBox("The file " + std::string(EphemeridesFileName) + " could not be written in the directory " +
                   directory + "   ",
               vbExclamation, " Twenty Years Ephemerids");
}
