/*
 * Builds one result row by giving the drawing library's element table each column's header, format
 * and value in a fixed order, then asking it with the end-of-row key for the assembled line. The
 * focus comes from TableFocus, which a TableFocusScope redirects to its own source while it lives.
 * ResultRowLabel prepares the label parts that ComposeResultLine uses for the eccentricity prefix,
 * the Sun units and the last cell, and ThrustIspDigits widens some formats. The value line also
 * stores derived values (eccentric anomaly, vector components, Julian day, mean longitude) back
 * into the elements record.
 */
#include "LumavOrbital/output/ResultColumns.h"

#include <cmath>

#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/TextRoutines.h"

namespace {

constexpr double kMetresPerAU = 149597870700.0;
constexpr double kSecondsPerYear = 31556952.0;  // 365.2425 days

// The first character stays as it is and the rest goes to lower case: "EARTH-MOON" gives
// "Earth-moon", which ResultRowLabel then repairs for the body's name.
std::string Capitalised(const std::string& text) { return rt::Left(text, 1) + rt::LCase(rt::Mid(text, 2)); }

// One cell of the line being built.
void Cell(double key, std::string header, std::string format, double value) {
    // Flag 0 with a number makes a numeric cell; the row, count, column, text and variant locals
    // are passed by reference and discarded after the call.
    std::int32_t row = 0, nb = 0, col = 0, flag = 0;
    std::string text;
    DrawVariant omitted;
    CheckDraw(Draw().ElementTab(key, header, format, value, row, nb, col, flag, text, omitted), "ElementTab");
}

void TextCell(double key, std::string header, std::string format, std::string text) {
    // The text cell: flag 1, the value left at 0 and the text carrying the content.
    std::int32_t row = 0, nb = 0, col = 0, flag = 1;
    double value = 0;
    DrawVariant omitted;
    CheckDraw(Draw().ElementTab(key, header, format, value, row, nb, col, flag, text, omitted), "ElementTab");
}

std::string FetchLine() {
    double key = ElementKey::EndOfRow, value = 0;
    // The line goes in as a 511-space buffer under the end-of-row key and is returned as the call
    // left it.
    std::string line(511, ' ');
    std::string format, text;
    std::int32_t row = 0, nb = 0, col = 0, flag = 0;
    DrawVariant omitted;
    CheckDraw(Draw().ElementTab(key, line, format, value, row, nb, col, flag, text, omitted), "ElementTab");
    return line;
}

// Truncates into 0..5: 2.7 gives 2, -1 gives 0, 9 gives 5.
int ClampedCount(double n) { return n < 0 ? 0 : n > 5 ? 5 : static_cast<int>(n); }

// Null means the orbit record's focus; set only for the lifetime of a TableFocusScope.
ResultFocusSource RunFocusSource = nullptr;

}  // namespace

ResultFocus TableFocus() {
    if (RunFocusSource != nullptr) return RunFocusSource();
    // A record never loaded holds zero characters: the table shows blanks, not raw bytes.
    return {rt::Trim(DEL.Planetefoyer.BlankPadded()), DEL.FocusRadius, DEL.FocusMu};
}

// The previous source is saved and restored on destruction, so nested scopes unwind in order.
TableFocusScope::TableFocusScope(ResultFocusSource source) : previous_(RunFocusSource) { RunFocusSource = source; }
TableFocusScope::~TableFocusScope() { RunFocusSource = previous_; }

std::string ThrustIspDigits() {
    const double thrust = DCO.Pousseeunitaire, isp = DCO.Isp;
    // Thrust 0.01 N: log(100) is about 4.6, so 4 digits; Isp 3000 s: log(3) is about 1.1, so 1 + 2
    // = 3; the result is seven "#" and a space. Thrust of 0, 0.15 or more, or Isp up to 1500 adds
    // none.
    const int thrustCount = thrust > 0 && thrust < 0.15 ? ClampedCount(rt::Int(std::log(1 / thrust))) : 0;
    const int ispCount = isp > 1500 ? ClampedCount(rt::Int(std::log(isp / 1000)) + 2) : 0;
    return std::string(thrustCount + ispCount, '#') + " ";
}

RowLabelParts ResultRowLabel(const std::string& label, const std::string& bodyName) {
    const std::string focus = TableFocus().name;
    RowLabelParts parts;
    // A case-insensitive match with the focus also counts as the focus row, whose bodyPrefix stays
    // empty; ComposeResultLine relies on that empty prefix before it applies the Sun units.
    if (label == "DEL.Planetefoyer" || TrimUcase(label) == TrimUcase(focus)) {
        parts.label = focus;
        parts.rowLabel = Capitalised(focus);
    } else {
        parts.label = rt::Trim(label);
        parts.rowLabel = Capitalised(parts.label);
        // The body's name keeps its capital inside the label ("EARTH-MOON" about the Moon: "Earth-Moon").
        const std::string body = TrimUcase(bodyName);
        if (!body.empty()) parts.rowLabel = rt::Replace(parts.rowLabel, rt::LCase(body), Capitalised(body));
        // Prefixed to the eccentricity format with its quotes: label "MOON" gives "\" Moon_\"".
        parts.bodyPrefix = "\" " + parts.rowLabel + "_\"";
    }
    return parts;
}

std::string ComposeResultLine(ElementsRecord& E, double t, const RowLabelParts& label, double key) {
    const std::string focus = TableFocus().name;
    std::string sunWidening;
    double dist = 1, time = 1;
    // Only the focus row of a Sun-focused table widens its distance and time formats by three "#";
    // the AU and year units also need the panel's seconds option to be off.
    if ((TrimUcaseIs(focus, "SOLEIL") || TrimUcaseIs(focus, "SUN")) && label.bodyPrefix.empty()) {
        sunWidening = "###";
        if (!Panel().ResultsInSeconds()) {
            dist = kMetresPerAU;
            time = kSecondsPerYear;
        }
    }
    // Both units follow dist, since dist and time are always changed together.
    const std::string distUnit = dist != 1 ? "AU" : "m", timeUnit = dist != 1 ? "Year" : "s";
    // In AU the decimals gain seven more digits.
    const std::string auTail = dist != 1 ? "0000000 " : " ";
    const std::string digits = ThrustIspDigits();
    const bool hyperbola = E.HYPERBOLE == 1;
    const bool timeArcs = TrimUcaseIs(DPU.ArcMode.Text(), "TEMPS");
    const double e = E.Ecc, nu = E.Phi;

    Cell(key, "ecc", label.bodyPrefix + "##0.000000" + digits, e);
    // The same format serves the periapsis and apoapsis altitudes.
    const std::string altFormat = "#" + sunWidening + "###" + "##0.0" + auTail;
    Cell(key, "altPer(" + distUnit + ")", altFormat, E.AltPer / dist);
    // A hyperbola replaces the apoapsis altitude with V-infinity here and the period with the
    // deflection below, so the column count does not change.
    if (hyperbola) Cell(key, "Vinfini(m/s)", sunWidening + "##0.0_m/s ", E.Vinf);
    else Cell(key, "altApo(" + distUnit + ")", altFormat, E.AltApo / dist);
    Cell(key, "inclin°", "#0.000000 ", DegPos(E.Incl));
    Cell(key, "Omega°", "##0.000 ", AngleContinu(DegPos(E.Omega), "Omega°"));
    Cell(key, "w°", "##0.000 ", AngleContinu(DegPos(E.W), "w°"));
    Cell(key, "phi°", "##0.000 ", AngleContinu(DegPos(nu), "phi°"));
    Cell(key, "O+w+p°", "###0.000 ", AngleContinu(DegPos(E.Omega + E.W + nu), "O+w+p°"));
    Cell(key, "w+p°", "###0.0 ", AngleContinu(DegPos(E.Theta), "w+p°"));
    if (hyperbola) Cell(key, "deflectionVinf°", "###" + sunWidening + "##0.00_° ", DegPos(E.Deflection));
    else Cell(key, "period(" + timeUnit + ")", "###" + sunWidening + "######" + "##0.0 ", E.Period / time);
    // Stored before TimeJD is derived from it further down.
    E.Time = t;
    Cell(key, "time(" + timeUnit + ")", "########0.0##### ", t / time);
    Cell(key, "dt(s)", "#####0.0 ", E.Dt);
    Cell(key, "mass(kg)", "####0.000" + digits, E.Mass);
    // The product shows 0 thrust while ThrustOn is 0; a unit thrust of 1 N or more shows three
    // decimals instead of six.
    Cell(key, "thrust(N)", DCO.Pousseeunitaire >= 1 ? "########0.000 " : "########0.000000 ", E.Thrust * E.ThrustOn);
    // In time-bounded arcs the half-arc is not an angle of the orbit: the cell shows 0.
    if (timeArcs) Cell(key, "halfArc-t°", "###0.0000     ", 0);
    else Cell(key, "halfArc-t°", "##0.0000     ", E.HalfArc * E.ThrustOn);
    Cell(key, "beta-t°", "#####0.0000 ", E.Beta);
    Cell(key, "moon°", "####0.00 ", E.Moon);
    // Eccentric anomaly from the true anomaly, tan(E/2) = sqrt((1-e)/(1+e))·tan(phi/2): e = 0 and
    // phi = 90° give 90°. A hyperbola or parabola stores 0.
    E.AnoExc = e < 1 ? DegPos(2 * std::atan(std::sqrt(std::abs((1 - e) / (1 + e))) * std::tan(nu / 2))) : 0;
    Cell(key, "AnoExc°", "#####0.000 ", E.AnoExc);
    // In spiral mode the orbit number takes the arc number's column and ArcNoRow is 0.
    if (DPU.SpiralFlag == 1) {
        E.ArcNoRow = 0;
        Cell(key, " n°Orbit", "########## ", E.OrbitNo);
    } else {
        E.ArcNoRow = E.ArcNo;
        // The header line and full-thrust runs force a digit; otherwise an arc number below 1
        // shows 0, and any other uses "#######" with no forced digit.
        const std::string arcFormat =
            key == ElementKey::Header || ThrustOnFactor == 1 ? "#######0 " : E.ArcNo < 1 ? "######0 " : "####### ";
        Cell(key, "n°Arc", arcFormat, E.ArcNo);
    }
    Cell(key, "O+w°", "####0.0 ", DegPos(E.Omega + E.W));
    E.MidT = timeArcs ? 0 : DegPos(DegToRad(DPU.ArcCentreAngle));
    Cell(key, "mid-t°", "#####0.0  ", E.MidT);
    Cell(key, "alpha-t°", "#####0.0000 ", E.Alpha);
    Cell(key, "Eclip(s)", "########0.0 ", E.Eclipse);
    Cell(key, "sma(" + distUnit + ")", "#" + sunWidening + "###" + "##0.000" + auTail, E.Sma / dist);
    // dV and Lo are taken from the run's current values, not from what the caller put in E.
    E.DV = DeltaVTotal;
    E.Lo = GroundTrackLongitude;
    Cell(key, "dV(m/s)", "####0.###" + digits, E.DV);
    Cell(key, "Lo°", "##0.000 ", E.Lo);
    double a2 = 0;
    // Earth rows only: with u = W − π, DSma = asin(sin u·sin i), and a1 and a2 give the same angle
    // two ways. For i = 30° and u = 90°, DSma = 30° and a1 = a2 = 90°. Since asin stays within
    // ±90°, a2 moves to π − a2 when u lies between 90° and 270°. Other rows use a2 = 0 and leave
    // DSma as E held it.
    if (TrimUcaseIs(label.label, "EARTH")) {
        const double u = E.W - Pi, i = E.Incl;
        E.DSma = Asin(std::sin(u) * std::sin(i));
        const double a1 = Asin(std::tan(E.DSma) / std::tan(i));
        a2 = Asin(std::sin(u) * std::cos(i) / std::cos(E.DSma));
        if (std::abs(a1 - a2) > 1e-7 && i != 0) UserWarning("_error_in_long_sma: " + rt::Str(std::abs(a1 - a2)), "");
        if (DegPos(u) > 90 && DegPos(u) < 270) a2 = Pi - a2;
    }
    E.RaSma = a2 + E.Omega;
    Cell(key, "ra_sma°", "#####0.000 ", AngleContinu(DegPos(E.RaSma), "ra_sma°"));
    Cell(key, "d_sma°", "####0.000 ", DegSigned(E.DSma));
    // Eccentricity vector along the longitude of periapsis, inclination vector (degrees) along
    // Omega.
    E.Ex = e * std::cos(E.Omega + E.W);
    E.Ey = e * std::sin(E.Omega + E.W);
    Cell(key, "e_x", "#0.000000 ", E.Ex);
    Cell(key, "e_y", "#0.000000 ", E.Ey);
    E.Ix = DegPos(E.Incl) * std::cos(E.Omega);
    E.Iy = DegPos(E.Incl) * std::sin(E.Omega);
    Cell(key, "i_x°", "##0.000000 ", E.Ix);
    Cell(key, "i_y°", "##0.000000 ", E.Iy);
    // Seconds become days and are added to the run's Julian day at t0.
    E.TimeJD = E.Time / 86400 + DEL.JulianDayT0;
    Cell(key, "TimeJD", "########0.00000000 ", E.TimeJD);
    // Subtracts 2e·sin(phi) in degrees: e = 0.01 and phi = 90° take off about 1.146°.
    E.MeanLo = E.Lo - 2 * e * std::sin(nu) / (Pi / 180);
    Cell(key, "MeanLo°", "#####0.000 ", E.MeanLo);
    const double sunAngle = DegPos(Atn2(SunPosition[1], SunPosition[2]));
    // Omega 90° with the Sun angle 0: (90 + 180 − 180) / 15 = 6 hours, wrapped into 0..24.
    Cell(key, "HourDN", "####0.000 ", FMod((E.Omega / (Pi / 180) + 180 - FMod(sunAngle + 180, 360)) / 15, 24));
    Cell(key, "ActAlt(" + distUnit + ")", "######" + std::string("###") + "##0.0" + auTail, (E.R - E.BodyRadius) / dist);
    Cell(key, "ActV(m/s)", "########0.000 ", E.ActV);
    // The J22 cells appear only on Earth rows with the flag set, so those rows carry four more
    // columns.
    if (TrimUcaseIs(label.rowLabel, "EARTH") && DPU.J22Flag >= 1) {
        const std::string j22 = "#####.##############";
        Cell(key, "NormAccelJ22(N/kg)", j22, J22AccelNorm);
        Cell(key, "AccelJ22_er(N/kg)", j22, J22Accel[1]);
        Cell(key, "AccelJ22_ev(N/kg)", j22, J22Accel[2]);
        Cell(key, "AccelJ22_eh(N/kg)", j22, J22Accel[3]);
    }
    // The row label always fills the last cell, as a text cell.
    TextCell(key, "Focus", "##########", label.rowLabel);
    return FetchLine();
}
