// The calculators of the orbit and manoeuvre forms as the user drives them: the departure
// asymptote, the rotating-frame scan, the lunar impact calculator and the ephemerides export.
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/EphemeridesFile.h"
#include "LumavOrbital/dynamics/OrbitDesign.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/runtime/Numbers.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/ScriptedDialogs.h"

namespace fs = std::filesystem;

namespace {

// Reads a box back through ValText, so the grouped text the forms show, such as "250,000.0", gives
// the plain number.
double Number(const forms::TextBox& box) { return ValText(box.Text()); }
// std::remainder folds the difference into [-180, 180], so angles on either side of 0/360 compare
// as close: AngleGap(359, 1) is 358 - 360 = -2, not 358.
double AngleGap(double a, double b) { return std::remainder(a - b, 360.0); }

// The numbers of a result line of the asymptote frame: beta, alpha, ecliptic latitude and
// longitude, declination and right ascension.
std::vector<double> LineNumbers(const std::string& line) {
    // The tags are replaced by spaces because the stream below stops at its first token that is
    // not a number; any other text left in the line cuts the list short, and the callers' size
    // check of six catches that.
    std::string cleaned = line;
    for (const char* tag : {"abs:", "GeoI:"})
        for (std::size_t p; (p = cleaned.find(tag)) != std::string::npos;) cleaned.replace(p, std::string(tag).size(), " ");
    std::vector<double> v;
    std::istringstream in(cleaned);
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// Adds two set-up helpers to the orbit-form fixture: a form in hyperbola mode, and the manoeuvre
// form with a start day count that matches DEL's Julian day.
class OrbitCalculatorsTest : public OrbitFormTest {
public:
    // Ticking Coche1 puts the form in hyperbola mode, which brings up the asymptote frame, Cadre3,
    // that the asymptote tests press.
    FrmEllipseForm& HyperbolaForm() {
        WriteOrbits({Gto()});
        FrmEllipseForm& f = ActivateOn(1);
        f.Coche1.SetValue(forms::vbChecked);
        return f;
    }
    FrmPulsesForm& PulsesFor(const std::string& focus) {
        // Without this default, LoadPulsesFor would put in its own Julian day. StartDayCount is
        // then taken from DEL's Julian day with the same offset the date-box test checks.
        if (DEL.JulianDayT0 == 0) DEL.JulianDayT0 = 2463500;
        StartDayCount = DEL.JulianDayT0 - 2415384.5;
        return LoadPulsesFor(focus);
    }
};

// ---- departure asymptote ----

TEST_F(OrbitCalculatorsTest, AsymptoteWritesTheElementsAndAMatchingCheckLine) {
    FrmEllipseForm& f = HyperbolaForm();
    struct Case { const char *vinf, *beta, *alpha; };
    // Four asymptotes, with signs and quadrants of beta and alpha that differ, all on a periapsis
    // of 300 000 m.
    for (const Case& c : {Case{"3000", "10", "30"}, Case{"1500", "-40", "150"}, Case{"800", "0", "0"},
                          Case{"5000", "60", "300"}}) {
        SCOPED_TRACE(std::string(c.beta) + " " + c.alpha);
        f.Text1.SetText(c.vinf);
        f.Text2.SetText("300000");
        f.Texte5(0).SetText(c.beta);
        f.Texte5(1).SetText(c.alpha);
        f.Commande2.SetValue(true);
        // The press sets the global tilt to 23.45 and reveals Coche2, the inclination-only option,
        // whatever they were before.
        EXPECT_EQ(FrameTiltDeg, 23.45);
        EXPECT_TRUE(f.Coche2.Visible());
        // The boxes show the record's new elements to three decimals.
        EXPECT_NEAR(Number(f.Text3), DEL.Inclination, 5e-4);
        EXPECT_NEAR(AngleGap(Number(f.Text4), DEL.Raan), 0, 5e-4);
        EXPECT_NEAR(AngleGap(Number(f.Text5), DEL.ArgPer), 0, 5e-4);
        EXPECT_NEAR(AngleGap(Number(f.Text6), DEL.StartAngle), 0, 5e-4);
        EXPECT_EQ(DEL.Vinfinity, std::stod(c.vinf));
        // Texte5(3) holds the asked-for direction and Texte5(4) the direction recomputed from the
        // new elements. Both must parse to exactly six numbers.
        const std::vector<double> wanted = LineNumbers(f.Texte5(3).Text()), check = LineNumbers(f.Texte5(4).Text());
        ASSERT_EQ(wanted.size(), 6u) << f.Texte5(3).Text();
        ASSERT_EQ(check.size(), 6u) << f.Texte5(4).Text();
        EXPECT_EQ(wanted[0], std::stod(c.beta));
        // Only the four sky angles, indices 2 to 5, are compared between the two lines; alpha,
        // index 1, is not.
        for (int k = 2; k < 6; ++k) EXPECT_NEAR(AngleGap(wanted[k], check[k]), 0, 0.0051) << k;
    }
}

// With Coche2 ticked, the second press proposes its own beta in Texte5(2), copies it into
// Texte5(0) and fixes alpha at 180.
TEST_F(OrbitCalculatorsTest, InclinationOnlyProposesBetaAnd180) {
    FrmEllipseForm& f = HyperbolaForm();
    f.Text1.SetText("3000");
    f.Commande2.SetValue(true);  // the first press shows the box
    f.Coche2.SetValue(forms::vbChecked);
    f.Commande2.SetValue(true);
    EXPECT_EQ(f.Texte5(0).Text(), f.Texte5(2).Text());
    EXPECT_EQ(f.Texte5(1).Text(), "180.000");
    const double betaP = Number(f.Texte5(2));
    EXPECT_GT(betaP, 80);
    EXPECT_LT(betaP, 90);
}

// 45000 m/s is above the speed the focus allows. The refusal leaves the four element boxes as they
// were, yet DEL.Vinfinity has already taken the typed value.
TEST_F(OrbitCalculatorsTest, AsymptoteRefusesAnExcessSpeedAboveTheFocusSpeed) {
    FrmEllipseForm& f = HyperbolaForm();
    const std::string before[4] = {f.Text3.Text(), f.Text4.Text(), f.Text5.Text(), f.Text6.Text()};
    f.Text1.SetText("45000");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Commande2.SetValue(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Please correct the Infinity velocity data which is too high");
    EXPECT_EQ(dialogs.shown()[0].title, "Data Inconsistency ");
    EXPECT_EQ(dialogs.shown()[0].buttons, vbExclamation);
    const std::string after[4] = {f.Text3.Text(), f.Text4.Text(), f.Text5.Text(), f.Text6.Text()};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k]);
    EXPECT_EQ(DEL.Vinfinity, 45000);
}

// A zero excess speed is replaced both in DEL and in the box, which is rewritten with rt::Str of
// 0.0001.
TEST_F(OrbitCalculatorsTest, ZeroExcessSpeedBecomesATenThousandth) {
    FrmEllipseForm& f = HyperbolaForm();
    f.Text1.SetText("0");
    f.Commande2.SetValue(true);
    EXPECT_EQ(DEL.Vinfinity, 0.0001);
    EXPECT_EQ(f.Text1.Text(), rt::Str(0.0001));
}

TEST_F(OrbitCalculatorsTest, RvToKeplerIsOfferedByTheForm) {
    double mu = 398600.4418e9, a = 0, e = 0, i = 0, W = 0, w = 0, nu = 0;
    Vec3 r{6524834.0, 6862875.0, 6448296.0}, v{4901.327, 5533.756, -1976.341};
    FrmEllipse().RVtoKepler(mu, r, v, a, e, i, W, w, nu);
    EXPECT_NEAR(a, 36127343, 1000);  // Vallado, Example 2-5
    // RVtoKepler returns angles in radians; only the inclination is converted here.
    EXPECT_NEAR(i * 180 / 3.14159265358979, 87.870, 0.001);
}

// ---- rotating-frame scan ----

TEST_F(OrbitCalculatorsTest, ScanEndsWithTheEpochLine) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    f.Texte3.SetText("2463500.25");
    f.Command5.SetValue(true);
    const std::string text = f.Text23.Text();
    // The scan's text must hold " V=" and a later "\r\nCj=" line. Only the four numbers before "
    // V=" are read.
    const std::size_t v = text.find(" V="), cj = text.find("\r\nCj=");
    ASSERT_NE(v, std::string::npos) << text;
    ASSERT_NE(cj, std::string::npos) << text;
    std::istringstream head(text.substr(0, v));
    std::vector<double> cells;
    for (double x; head >> x;) cells.push_back(x);
    ASSERT_EQ(cells.size(), 4u) << text;  // Cj, lowest speed, its day, highest over lowest Cj
    // The day of the lowest speed lies within the year before the epoch, and the highest Cj over
    // the lowest is at least 1.
    EXPECT_GE(cells[2], -365);
    EXPECT_LE(cells[2], 0);
    EXPECT_GE(cells[3], 1);
    EXPECT_EQ(DEL.Planetefoyer.Text().substr(0, 5), "EARTH");
    // The Julian day goes through the calendar and back.
    double y = 0, m = 0, d = 0, jd = 0, count = 0;
    // The scan rounds the typed Julian day through the calendar, so the expected values come from
    // the same two conversions.
    JDToCalendar(2463500.25, y, m, d);
    CalendarToJD(y, m, d, jd, count);
    EXPECT_EQ(DEL.JulianDayT0, jd);
    EXPECT_EQ(StartDayCount, count);
}

TEST_F(OrbitCalculatorsTest, ScanAboutTheSunIsReported) {
    OrbitRecord sun = Gto();
    sun.Planetefoyer = "SUN";
    sun.AltApo = 2e11;
    sun.AltPer = 1.4e11;
    WriteOrbits({sun});
    FrmEllipseForm& f = ActivateOn(1);
    // Set once the form is shown, so that the scan runs with the Sun in DEL; the failure goes to
    // the alert log, not to a dialog.
    DEL.Planetefoyer = "SUN";
    AlertLog alerts;
    f.Command5.SetValue(true);
    EXPECT_TRUE(alerts.Has("Command5_Click fail"));
}

// ---- lunar impact ----

TEST_F(OrbitCalculatorsTest, ImpactClickWritesTheMoonsTimeAndAngle) {
    // An apoapsis radius of 5e8 m takes the orbit past 384 000 km, so the crossing exists.
    DEL.AltApo = 5e8 - 6378137;
    DEL.AltPer = 300000;
    DEL.Inclination = 20;
    DEL.Raan = 40;
    DEL.ArgPer = 30;
    DEL.StartAngle = 40;
    DEL.Planetefoyer = "EARTH";
    const OrbitRecord orbit = DEL;
    FrmPulsesForm& f = PulsesFor("EARTH");
    // DEL is put back after loading the form and again after LunarImpact, so the expected values
    // and the clicks work on the same orbit.
    DEL = orbit;
    double t = 0, th = 0;
    LunarImpact(t, th);
    DEL = orbit;
    EXPECT_NEAR(t, 263108, 300);  // from 10 degrees past perigee out to 384000 km (Kepler's equation)

    // "delta temps" is not a number: the crossing time itself goes to Time_0.
    f.Texte23.Click();
    EXPECT_NEAR(Number(f.Texte4), t, 1e-3);
    EXPECT_NEAR(Number(f.Texte7), th, 1e-4);
    // The result text begins "à  " and ends with "° Impact "; the 10 counts the degree sign as two
    // bytes.
    EXPECT_EQ(f.Texte23.Text().rfind("à  ", 0), 0u) << f.Texte23.Text();
    EXPECT_EQ(f.Texte23.Text().substr(f.Texte23.Text().size() - 10), "° Impact ") << f.Texte23.Text();

    // A double-click adds the typed shift in seconds to Time_0: t + 1000.
    f.Texte24.SetText("1000");
    f.Texte24.DblClick();
    EXPECT_NEAR(Number(f.Texte4), t + 1000, 1e-3);
    // Pointing at the result reads the shift back from Time_0.
    f.Texte24.SetText("x");
    f.Texte23.MouseMove(0, 0, 0, 0);
    EXPECT_NEAR(Number(f.Texte24), 1000, 0.05);
    EXPECT_NE(f.Texte23.Text().find("Impact lune "), std::string::npos);
}

TEST_F(OrbitCalculatorsTest, PointingAtTheSketchBringsTheCalculatorIntoViewAndBack) {
    FrmPulsesForm& f = PulsesFor("EARTH");
    const double homeLeft = f.Cadre3.Left(), homeTop = f.Cadre3.Top();
    // The calculator is parked right of the form's width. Each move over the sketch toggles it
    // between there and the slot at Cadre4's left and Cadre2's top.
    EXPECT_GE(homeLeft, f.Width());  // waiting beyond the right edge
    f.Image1.MouseMove(0, 0, 0, 0);
    EXPECT_EQ(f.Cadre3.Left(), f.Cadre4.Left());
    EXPECT_EQ(f.Cadre3.Top(), f.Cadre2.Top());
    f.Image1.MouseMove(0, 0, 0, 0);
    EXPECT_EQ(f.Cadre3.Left(), homeLeft);
    EXPECT_EQ(f.Cadre3.Top(), homeTop);
}

// ---- ephemerides export ----

TEST_F(OrbitCalculatorsTest, EphemeridesExportGoesToTheResultsFolderAndPutsTheBoxesBack) {
    FrmPulsesForm& f = PulsesFor("EARTH");
    Choose(f.ListeModifiable1(0), "Moon");
    XlsDocDirectory = Dir("xls");
    fs::create_directory(XlsDocDirectory);
    // Body1Time0 and the three boxes are given known values, so the checks after the export show
    // that it puts them back as they were.
    DPU.Body1Time0 = 1234;
    f.Texte4.SetText("1234");
    f.Texte7.SetText("12.5");
    f.Texte16.SetText("0.05");
    const std::string shown[3] = {f.Texte4.Text(), f.Texte7.Text(), f.Texte16.Text()};
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Command2.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The file ephemerides.xls has been created in the directory " + XlsDocDirectory + "   ");
        EXPECT_EQ(dialogs.shown()[0].title, " Twenty Years Ephemerids");
    }
    EXPECT_TRUE(fs::exists(fs::path(XlsDocDirectory) / "ephemerides.xls"));
    EXPECT_EQ(DPU.Body1Time0, 1234);
    EXPECT_EQ(f.Texte4.Text(), shown[0]);
    EXPECT_EQ(f.Texte7.Text(), shown[1]);
    EXPECT_EQ(f.Texte16.Text(), shown[2]);

    // A folder that cannot take the file: the message says so.
    XlsDocDirectory = Dir("absent");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Command2.SetValue(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt,
              "The file ephemerides.xls could not be written in the directory " + XlsDocDirectory + "   ");
}

TEST_F(OrbitCalculatorsTest, EphemeridesWithoutABodySayOnceWhatIsWrong) {
    FrmPulsesForm& f = PulsesFor("EARTH");
    // An empty body list gives one message and no file; the single queued answer would not cover a
    // second dialog.
    f.ListeModifiable1(0).Clear();
    XlsDocDirectory = Dir("xls");
    fs::create_directory(XlsDocDirectory);
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Command2.SetValue(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "No body is named for the ephemerides: choose the body in the list first.");
    EXPECT_FALSE(fs::exists(fs::path(XlsDocDirectory) / "ephemerides.xls"));
}

}  // namespace
