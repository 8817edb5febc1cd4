// The orbit form's calculators: the hyperbolic departure asymptote ("Calcul"), the rotating-frame
// speed and Jacobi constant scan ("L2") and the state-to-elements conversion it offers to others.
#include <exception>

#include "LumavOrbital/core/StateToElements.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/OrbitDesign.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"

namespace {

double Number(const forms::TextBox& box) { return ValText(box.Text()); }

bool IsEarth(const std::string& focus) { return focus == TrimUcase("Earth") || focus == "TERRE"; }

// beta and alpha, then the direction's ecliptic angles ("abs:") and focus-frame angles ("GeoI:").
std::string AsymptoteLine(double beta, double alpha, double eclLat, double eclLon, double decl, double ra) {
    return FormatPattern(beta, "##0.00  ") + FormatPattern(alpha, "##0.00   ") + " abs:" +
           FormatPattern(eclLat, "##0.00 ") + FormatPattern(eclLon, "##0.00   ") + " GeoI:" +
           FormatPattern(decl, "##0.00 ") + FormatPattern(ra, "##0.00   ");
}

// The orbit and frame tilt the asymptote calculator works on: the program's own when no job runs,
// copies of them while one does.
class CaseCopies {
public:
    CaseCopies() : copying_(JobRunning()), orbit_(DEL), tilt_(FrameTiltDeg) {}
    OrbitRecord& Orbit() { return copying_ ? orbit_ : DEL; }
    double& FrameTilt() { return copying_ ? tilt_ : FrameTiltDeg; }

private:
    bool copying_;
    OrbitRecord orbit_;
    double tilt_;
};

}  // namespace

void FrmEllipseForm::RVtoKepler(double& mu, Vec3& Rxyz, Vec3& Vxyz, double& a, double& E, double& i, double& W,
                                double& Omega, double& nu) {
    ::RVtoKepler(mu, Rxyz, Vxyz, a, E, i, W, Omega, nu);
}

void FrmEllipseForm::Commande2_Click() {
    // A running job reads the orbit and the frame tilt: the calculator then works on copies, and
    // shows its results in the boxes, which the Validation after the job takes.
    CaseCopies copies;
    OrbitRecord& orbit = copies.Orbit();
    double& tilt = copies.FrameTilt();
    try {
        orbit.Vinfinity = Number(Text1);
        orbit.AltPer = Number(Text2);
        orbit.Inclination = Number(Text3);
        orbit.Raan = Number(Text4);
        orbit.ArgPer = Number(Text5);
        orbit.StartAngle = Number(Text6);
        const std::string focus = TrimUcase(ListeModifiable1.Text());
        tilt = IsEarth(focus) ? 23.45 : 0;
        if (orbit.Vinfinity == 0) {
            orbit.Vinfinity = 0.0001;
            Text1.SetText(rt::Str(orbit.Vinfinity));
        }
        const DepartureHyperbola h = DepartureHyperbolaShape(focus, orbit.Vinfinity, orbit.AltPer, StartDayCount);
        if (h.TooFast) {
            MsgBox("Please correct the Infinity velocity data which is too high", vbExclamation, "Data Inconsistency ");
            return;
        }
        Texte5(2).SetText(FormatPattern(h.ProposedBetaDeg, "##0.000"));
        Coche2.SetVisible(true);
        if (Coche2.Value() == forms::vbChecked) {
            Texte5(0).SetText(FormatPattern(h.ProposedBetaDeg, "##0.000"));
            Texte5(1).SetText(FormatPattern(180, "##0.000"));
        }
        const double beta = Number(Texte5(0)), alpha = Number(Texte5(1));
        const DepartureOrientation o = OrientDepartureHyperbola(h, beta, alpha, tilt);
        Texte5(3).SetText(AsymptoteLine(beta, alpha, o.EclipticLatitude, o.EclipticLongitude, o.Declination,
                                        o.RightAscension));
        orbit.Inclination = o.Inclination;
        orbit.Raan = o.Raan;
        if (o.OutOfPlane > 1e-11) UserWarning("A complèter...", "");
        orbit.ArgPer = o.ArgPer;
        orbit.StartAngle = o.StartAngle;
        Text4.SetText(FormatPattern(orbit.Raan, "##0.000"));
        Text5.SetText(FormatPattern(orbit.ArgPer, "##0.000"));
        Text6.SetText(FormatPattern(orbit.StartAngle, "##0.000"));
        Text3.SetText(FormatPattern(orbit.Inclination, "##0.000"));
        Texte5(4).SetText(AsymptoteLine(beta, alpha, o.CheckEclipticLatitude, o.CheckEclipticLongitude,
                                        o.CheckDeclination, o.CheckRightAscension));
    } catch (const std::exception&) {
        // A focus body without heliocentric motion, or a box that makes the hyperbola undefined.
        UserWarning("Commande2_Click fail");
    }
}

void FrmEllipseForm::Command5_Click() {
    // The scan works on the case, the frame tilt, the day count and, through the initial state, the
    // run's own polar state: it waits for a running job's end.
    if (JobRunning()) return;
    try {
        const std::string focus = TrimUcase(DEL.Planetefoyer.Text());
        DEL.Planetefoyer = focus;
        DEL.AltApo = Number(Text1);
        DEL.AltPer = Number(Text2);
        DEL.Inclination = Number(Text3);
        DEL.Raan = Number(Text4);
        DEL.ArgPer = Number(Text5);
        DEL.StartAngle = Number(Text6);
        double muF = 0, radiusF = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete(focus, muF, radiusF, parent, period, num);
        FrameTiltDeg = IsEarth(focus) ? 23.45 : 0;
        Vec3 r{}, v{};
        InitialOrbitState(DEL.AltApo, DEL.AltPer, DEL.Inclination, DEL.Raan, DEL.ArgPer, DEL.StartAngle, muF, radiusF,
                          r, v);
        FocusFrameToEcliptic(FrameTiltDeg, r);
        FocusFrameToEcliptic(FrameTiltDeg, v);
        DEL.JulianDayT0 = ValText(Texte3.Text());
        double year = 0, month = 0, day = 0, jd = 0;
        JDToCalendar(DEL.JulianDayT0, year, month, day);
        CalendarToJD(year, month, day, jd, StartDayCount);
        DEL.JulianDayT0 = jd;
        const RotatingFrameScan scan =
            ScanRotatingFrame(focus, r, v, StartDayCount, [this](double, const RotatingFrameScan& s) {
                Text23.SetText(FormatSignif(s.Last.Jacobi, 3) + " " + FormatSignif(s.MinSpeed, 3) + " " +
                               rt::Str(s.MinSpeedDay) + " " + FormatSignif(s.MaxJacobi / s.MinJacobi, 3));
                forms::DoEvents();
            });
        Text23.SetText(Text23.Text() + " V=" + FormatSignif(scan.Last.Speed, 3) + "\r\n" + "Cj=" +
                       FormatSignif(scan.Last.Jacobi, 3));
    } catch (const std::exception&) {
        // The Sun as focus (no parent to turn with), or a state at a body's centre.
        UserWarning("Command5_Click fail");
    }
}
