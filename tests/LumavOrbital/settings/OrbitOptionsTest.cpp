// The orbit form's presets, linked fields, hyperbola mode, advanced options, pasted values and the
// Sun-altitude patch.
#include <cmath>
#include <string>

#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmPropuls.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Fixed constants that the expected values are built from, kept apart from the program's own
// constants, so a changed constant in the program shows up as a failure.
constexpr double kTwoPi = 6.28318530717958;
constexpr double kEarthMu = 3.986005e14, kEarthR = 6378137, kMoonMu = 4.902e12, kMoonR = 1738000;
constexpr double kGeoRadius = 42164171.7;

double Number(const forms::TextBox& box) { return ValText(box.Text()); }

// The semi-major axis is the mean of the two apsis radii (altitude plus body radius), and the
// period is 2π√(a³/μ). For a 500 km circular orbit about the Earth, a = 6 878 137 m and the period
// is about 5677 s.
double Period(double apo, double per, double mu, double r) {
    const double a = (apo + per + 2 * r) / 2;
    return kTwoPi * std::sqrt(a * a * a / mu);
}

// A tab-separated result row of n cells, cell k holding the value given for it or k.
std::string ResultRow(int n, std::initializer_list<std::pair<int, double>> values) {
    // Cell k defaults to k, so every column has a distinct value. Where a column is given twice,
    // the last pair wins. ResultRow(3, {{2, 9}}) is the CStr forms of 1, 9 and 3, joined by tabs
    // and ended with "\r\n".
    std::string row;
    for (int k = 1; k <= n; ++k) {
        double v = k;
        for (const auto& [column, value] : values)
            if (column == k) v = value;
        row += (k > 1 ? "\t" : "") + rt::CStr(v);
    }
    return row + "\r\n";
}

TEST_F(OrbitFormTest, EveryOrbitPresetFillsItsBoxesFocusAndPeriod) {
    struct Preset {
        double apo, per;
        const char *i, *node, *w, *th, *focus;
        double mu, r;
        const char* title;
    };
    // The geostationary altitude is about 35 786 034.7 m, which is the radius here less the
    // Earth's radius.
    const double geo = kGeoRadius - kEarthR;
    const Preset presets[6] = {
        {geo, 200000, "7", "0.0", "180.0", "0.0", "Earth", kEarthMu, kEarthR, "GTO_AR4"},
        {geo, 620000, "5.5", "0.0", "180.0", "0.0", "Earth", kEarthMu, kEarthR, "GTO_AR5"},
        {geo, geo, "0.003", "90.0", "0.0", "30.0", "Earth", kEarthMu, kEarthR, "CIRCU_GEO"},
        {500000, 500000, "0", "0.0", "0.0", "0.0", "Earth", kEarthMu, kEarthR, "LEO_AR5"},
        {384000000 - kEarthR - 5000000, 620000, "5.5", "0.0", "180.0", "180.0", "Earth", kEarthMu, kEarthR, nullptr},
        {420000000, 3000000, "0", "0.0", "0.0", "0.0", "Moon", kMoonMu, kMoonR, "Moon customized"},
    };
    FrmEllipseForm& f = ActivateOn(1);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const Preset& p = presets[i];
        // Each option button fills the four angle boxes as text, the focus list and the title, and
        // sets DEL.Period from the apsides for the focus's μ and radius.
        f.Option1(i).SetValue(true);
        EXPECT_NEAR(Number(f.Text1), p.apo, 0.05);
        EXPECT_NEAR(Number(f.Text2), p.per, 0.05);
        EXPECT_EQ(f.Text3.Text(), p.i);
        EXPECT_EQ(f.Text4.Text(), p.node);
        EXPECT_EQ(f.Text5.Text(), p.w);
        EXPECT_EQ(f.Text6.Text(), p.th);
        EXPECT_EQ(f.ListeModifiable1.Text(), p.focus);
        const double period = Period(p.apo, p.per, p.mu, p.r);
        EXPECT_NEAR(DEL.Period, period, 1e-6 * period);
        if (p.title) {
            EXPECT_EQ(f.Text7.Text(), p.title);
        } else {
            // Preset 4 has no fixed title. Its title carries the half period followed by "  /s",
            // and that half period is read back and compared.
            const std::string head = "Earth customized demiPériode ";
            ASSERT_EQ(f.Text7.Text().rfind(head, 0), 0u) << f.Text7.Text();
            EXPECT_EQ(f.Text7.Text().substr(f.Text7.Text().size() - 4), "  /s");
            EXPECT_NEAR(ValText(f.Text7.Text().substr(head.size())), period / 2, 0.05);
        }
    }
    // The last preset, 420 000 000 m, is shown grouped with one decimal.
    EXPECT_EQ(f.Text1.Text(), "420,000,000.0");
    EXPECT_EQ(f.Option1(2).ToolTipText().rfind("Note: the GEO altitude depends", 0), 0u);
}

TEST_F(OrbitFormTest, EveryViewPresetSetsTheFourViewValues) {
    struct View {
        double reference, largest, lowest, zoom;
        const char* zoomText;
    };
    const View views[6] = {
        {384000000, 422400000, 0, 1, "1."},
        {kGeoRadius, kGeoRadius + 20000, kGeoRadius - 20000, 10, "10."},
        {kEarthR, kEarthR + 800000, kEarthR - 200000, 1, "1."},
        {kMoonR, kMoonR + 42000000, 0, 1, "1."},
        {kGeoRadius, kGeoRadius + 10000000, 0, 1, "1."},
        {150000000, 230000000, 0, 1, "1."},
    };
    FrmEllipseForm& f = ActivateOn(1);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        f.Option6(i).SetValue(true);
        // VisuRadii holds reference, largest, lowest and zoom in that order. Only the largest and
        // the zoom are checked in their boxes; the zoom shows as "1." or "10.".
        EXPECT_NEAR(DEL.VisuRadii[0], views[i].reference, 1e-6);
        EXPECT_NEAR(DEL.VisuRadii[1], views[i].largest, 1e-6);
        EXPECT_NEAR(DEL.VisuRadii[2], views[i].lowest, 1e-6);
        EXPECT_EQ(DEL.VisuRadii[3], views[i].zoom);
        EXPECT_NEAR(Number(f.Textevisu(1)), views[i].largest, 0.05);
        EXPECT_EQ(f.Textevisu(3).Text(), views[i].zoomText);
    }
}

TEST_F(OrbitFormTest, ApsesGiveTheAxisAndEccentricityAndBack) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    // Every change of the periapsis recomputes both; the apoapsis waits for a double-click.
    const double a = (35786000.0 + 250000) / 2 + kEarthR;
    EXPECT_EQ(f.Text30.Text(), "24,396,137. ");
    EXPECT_NEAR(Number(f.Text31), (35786000.0 - 250000) / (2 * a), 1e-9);
    f.Text1.SetText("250000");
    EXPECT_EQ(f.Text30.Text(), "24,396,137. ");
    // The double-click recomputes with the apoapsis now equal to the periapsis: a = 250 000 + R, e
    // = 0.
    f.Text1.RaiseDblClick();
    EXPECT_NEAR(Number(f.Text30), 250000 + kEarthR, 0.05);
    EXPECT_EQ(Number(f.Text31), 0);

    struct AxisCase {
        const char* name;
        const char* axis;
        double apo, per;
    };
    // With an apoapsis altitude of 35 786 000 m and the Earth's radius.
    const AxisCase cases[] = {
        {"the periapsis moves", "30000000", 35786000, 60000000 - 2 * kEarthR - 35786000},
        {"past the apoapsis the two exchange", "50000000", 100000000 - 2 * kEarthR - 35786000, 35786000},
        {"a negative periapsis radius is held at 1 m", "20000000", 40000000 - 2 * kEarthR - (1 - kEarthR), 1 - kEarthR},
        {"a text that is no number changes nothing", "abc", 35786000, 250000},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.Text1.SetText("35,786,000");
        f.Text2.SetText("250,000");
        const std::string eccentricity = f.Text31.Text();
        f.Text30.SetText(c.axis);
        f.Text30.RaiseDblClick();
        EXPECT_NEAR(Number(f.Text1), c.apo, 0.05);
        EXPECT_NEAR(Number(f.Text2), c.per, 0.05);
        // Neither the eccentricity nor the typed axis is written back by the periapsis change.
        EXPECT_EQ(f.Text31.Text(), eccentricity);
        EXPECT_EQ(f.Text30.Text(), c.axis);
    }

    f.Text30.SetText("20000000");
    f.Text31.SetText("0.5");
    f.Text31.RaiseDblClick();
    // The apsis radii are a(1 + e) = 30 000 000 and a(1 − e) = 10 000 000, less the Earth's
    // radius; the typed eccentricity stays as typed.
    EXPECT_NEAR(Number(f.Text1), 1.5 * 20000000 - kEarthR, 0.05);
    EXPECT_NEAR(Number(f.Text2), 0.5 * 20000000 - kEarthR, 0.05);
    EXPECT_EQ(f.Text31.Text(), "0.5");

    // A periapsis radius of zero: no axis can be shown, the boxes stay as they were.
    const std::string axis = f.Text30.Text();
    // An altitude of −R is a periapsis radius of 0, so no axis can be computed.
    f.Text2.SetText(rt::CStr(-kEarthR));
    EXPECT_EQ(f.Text30.Text(), axis);
}

TEST_F(OrbitFormTest, JulianDayAndCalendarDateFollowEachOtherWithoutEcho) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    // JD 2463500 is day 24.5 of September 2032; the half day shows as a fractional day.
    // StartDayCount is the Julian day less 2415384.5.
    EXPECT_EQ(f.Texte4(0).Text(), "24.5");
    EXPECT_EQ(f.Texte4(1).Text(), "9");
    EXPECT_EQ(f.Texte4(2).Text(), "2032");
    EXPECT_EQ(StartDayCount, 2463500 - 2415384.5);
    EXPECT_EQ(f.Texte3.Text(), "2463500");  // as shown, not rewritten by the date boxes

    // One month later: 30 days of September.
    f.Texte4(1).SetText("10");
    // Changing the month to October moves the Julian day by the 30 days of September, and rewrites
    // the T=0 text, the day count and the link tag.
    EXPECT_EQ(f.Texte3.Text(), "2463530");
    EXPECT_EQ(StartDayCount, 2463530 - 2415384.5);
    EXPECT_EQ(CalendarDateT0Text, "____CalendarDate_at_T=0_@24.5/10/2032");
    EXPECT_EQ(f.Texte4(0).Text(), "24.5");
    EXPECT_TRUE(f.Texte3.Tag().empty());

    // Typing the Julian day rewrites the three boxes; the day count follows.
    f.Texte3.SetText("2451545");
    EXPECT_EQ(f.Texte4(0).Text(), "1.5");
    EXPECT_EQ(f.Texte4(1).Text(), "1");
    EXPECT_EQ(f.Texte4(2).Text(), "2000");
    EXPECT_EQ(f.Texte3.Text(), "2451545");
    EXPECT_EQ(StartDayCount, 2451545 - 2415384.5);
    EXPECT_EQ(CalendarDateT0Text, "____CalendarDate_at_T=0_@1.5/1/2000");

    // A month beyond the calendar leaves the Julian day as it was.
    f.Texte4(1).SetText("15");
    EXPECT_EQ(f.Texte3.Text(), "2451545");
}

// A transfer chosen in the porkchop planner links the Julian day box ("UpdateLambert"); a date the
// user then types in the date boxes ends the link, so a Julian day typed next moves the date boxes
// and the day count as it does with no link.
TEST_F(OrbitFormTest, ADateTypedEndsATransfersLinkOnTheJulianDayBox) {
    const struct {
        int box;
        const char* typed;
    } cases[] = {{2, "2031"}, {1, "3"}, {0, "12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WriteOrbits({Gto()});
        FrmEllipseForm& f = ActivateOn(1);
        // The tag stands as the transfer's link. Typing in any date box must clear it before the
        // Julian day is typed.
        f.Texte3.SetTag("UpdateLambert");
        f.Texte4(c.box).SetText(c.typed);
        EXPECT_EQ(f.Texte3.Tag(), "");
        f.Texte3.SetText("2462000.5");  // 17 August 2028 at 0 h
        EXPECT_EQ(f.Texte4(0).Text(), "17");
        EXPECT_EQ(f.Texte4(1).Text(), "8");
        EXPECT_EQ(f.Texte4(2).Text(), "2028");
        EXPECT_EQ(StartDayCount, 2462000.5 - 2415384.5);
        EXPECT_EQ(f.Texte3.Tag(), "");
    }
}

TEST_F(OrbitFormTest, TheReferenceRadiusCyclesThroughApoapsisPeriapsisAndTheFormerValue) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    // Switching to the Moon and back to the Earth puts the focus radius back to the Earth's before
    // the cycle starts.
    f.ListeModifiable1.SetText("Moon");
    f.ListeModifiable1.SetText("Earth");
    // Zeroed so that the check after the loop shows the double-clicks set the tilt to 23.45.
    FrameTiltDeg = 0;
    // With the GTO these are the apoapsis radius (35 786 000 + 6 378 137), the periapsis radius
    // (250 000 + 6 378 137), then the record's own 42 000 000, and around again.
    const char* expected[4] = {"42164137", "6628137", "42000000", "42164137"};
    for (const char* e : expected) {
        f.Textevisu(0).RaiseDblClick();
        EXPECT_EQ(f.Textevisu(0).Text(), e);
    }
    EXPECT_EQ(FrameTiltDeg, 23.45);
    for (int i = 1; i <= 3; ++i) {
        const std::string before = f.Textevisu(i).Text();
        f.Textevisu(i).RaiseDblClick();
        EXPECT_EQ(f.Textevisu(i).Text(), before);
    }
    EXPECT_EQ(f.Textevisu(0).Text(), "42164137");
}

TEST_F(OrbitFormTest, TheVariablePowerFlagShowsThePanel) {
    FrmEllipseForm& f = ActivateOn(1);
    // The text of Texte6 alone sets DEL.PuissanceVariable, and the thrust panel is shown or hidden
    // with it, with no button pressed.
    f.Texte6.SetText("1");
    EXPECT_EQ(DEL.PuissanceVariable, 1);
    EXPECT_TRUE(frmPropuls().Visible());
    f.Texte6.SetText("0");
    EXPECT_EQ(DEL.PuissanceVariable, 0);
    EXPECT_FALSE(frmPropuls().Visible());
}

TEST_F(OrbitFormTest, HyperbolaModeSwapsTheCaptionAndTheAsymptoteFrame) {
    FrmEllipseForm& f = ActivateOn(1);
    // Hyperbola mode turns Text1's caption into the excess speed, shows the asymptote frame and
    // its caption, and swaps Line1 for Ligne2. Unticking restores the apoapsis caption.
    f.Coche1.SetValue(forms::vbChecked);
    EXPECT_EQ(DEL.HYPERBOLE, 1);
    EXPECT_EQ(f.Label1.Caption(), "Infinity velocity");
    EXPECT_EQ(f.Label1.ToolTipText(), "The velocity on the hyperbolic branch, asymptotic to the infinity (m/s)");
    EXPECT_TRUE(f.Cadre3.Visible());
    EXPECT_TRUE(f.Etiquette4.Visible());
    EXPECT_TRUE(f.Ligne2.Visible());
    EXPECT_FALSE(f.Line1.Visible());
    f.Coche1.SetValue(forms::vbUnchecked);
    EXPECT_EQ(DEL.HYPERBOLE, 0);
    EXPECT_EQ(f.Label1.Caption(), "ApoAstre Altitude ");
    EXPECT_FALSE(f.Cadre3.Visible());
    EXPECT_FALSE(f.Etiquette4.Visible());
    EXPECT_TRUE(f.Line1.Visible());
}

TEST_F(OrbitFormTest, AdvancedOptionsAndThePorkchopFramesFollowTheModeAndFocus) {
    FrmEllipseForm& f = ActivateOn(1);
    f.Coche6.SetValue(forms::vbChecked);
    EXPECT_TRUE(f.Cadre4.Visible());
    EXPECT_TRUE(f.Ligne1(0).Visible());
    EXPECT_FALSE(f.Frame3.Visible());
    f.Check5.SetValue(forms::vbChecked);
    EXPECT_EQ(GeoAdjustFlag, 1);
    f.Coche4.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(f.Text11.Visible());
    f.Coche6.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(f.Cadre4.Visible());
    EXPECT_FALSE(f.Ligne1(1).Visible());

    // With this global set, the porkchop frame and Check1 appear under "Advanced..." only for a
    // Sun or Earth focus, as the loop shows for Mars.
    PorkchopOnlyMode = 1;
    struct Focus {
        const char* name;
        bool planner;
    };
    for (const Focus& x : {Focus{"Sun", true}, Focus{"Mars", false}, Focus{"Earth", true}}) {
        SCOPED_TRACE(x.name);
        f.ListeModifiable1.SetText(x.name);
        // Unticking and ticking Coche6 again is what makes the form redo the frames for the new
        // focus.
        f.Coche6.SetValue(forms::vbUnchecked);
        f.Coche6.SetValue(forms::vbChecked);
        EXPECT_TRUE(f.Cadre4.Visible());
        EXPECT_EQ(f.Frame3.Visible(), x.planner);
        EXPECT_EQ(f.Check1.Visible(), x.planner);
    }
    // A change of focus with "Advanced..." ticked adapts the frames at once.
    f.ListeModifiable1.SetText("Mars");
    EXPECT_FALSE(f.Frame3.Visible());
    // Put back to 0 because the flag is a program global that the other tests expect clear.
    PorkchopOnlyMode = 0;
}

TEST_F(OrbitFormTest, PastedValuesUpdateTheOrbitOrComeBackOnCancel) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    struct PasteCase {
        const char* name;
        std::string row;
        int answer;
        double apo, julianDay;
    };
    const PasteCase cases[] = {
        {"20 cells: the row's time moves the epoch", ResultRow(20, {{2, 300000}, {3, 40000000}, {11, 86400}}), vbOK,
         40000000, 2463501},
        {"33 cells: the row's Julian day", ResultRow(33, {{3, 41000000}, {33, 2460000.25}}), vbOK, 41000000,
         2460000.25},
        {"a longer second row leaves the first row's count", ResultRow(20, {{3, 40000000}, {11, 86400}}) +
                                                                  ResultRow(40, {}),
         vbOK, 40000000, 2463501},
        {"Cancel puts the orbit back", ResultRow(20, {{3, 50000000}, {11, 86400}}), vbCancel, 35786000, 2463500},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        DEL = Gto();
        // The box is unticked first, so that the tick below is a change and reads the rows pasted
        // into the configuration form's Texte8.
        f.Coche3.SetValue(forms::vbUnchecked);
        frmConfig().Texte8.SetText(c.row);
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(c.answer);
        f.Coche3.SetValue(forms::vbChecked);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "The orbit has been updated");
        EXPECT_EQ(DEL.AltApo, c.apo);
        // On OK the pasted apoapsis cell is also taken as Vinfinity. On Cancel the orbit is put
        // back, the box unticks, and Vinfinity ends at 0.
        EXPECT_EQ(DEL.Vinfinity, c.answer == vbOK ? c.apo : 0);
        EXPECT_EQ(DEL.JulianDayT0, c.julianDay);
        EXPECT_NEAR(Number(f.Text1), c.apo, 0.05);
        EXPECT_EQ(f.Coche3.Value(), c.answer == vbOK ? forms::vbChecked : forms::vbUnchecked);
    }
    EXPECT_EQ(DEL.AltPer, 250000);
    EXPECT_EQ(f.Text2.Text(), "250,000.0");

    // Too few cells: an error box and nothing changed.
    DEL = Gto();
    f.Coche3.SetValue(forms::vbUnchecked);
    // Eight cells are too few. The error box comes up, DEL stays equal to the GTO, and the box
    // stays ticked.
    frmConfig().Texte8.SetText(ResultRow(8, {{3, 1}}));
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Coche3.SetValue(forms::vbChecked);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Error");
    EXPECT_EQ(DEL, Gto());
    EXPECT_EQ(f.Coche3.Value(), forms::vbChecked);
}

// Where "," is the decimal separator and "." groups thousands, pasted values come back as shown.
TEST_F(OrbitFormTest, PastedValuesSurviveACommaDecimalLocale) {
    SetLocaleOverride({",", ".", DateOrder::DayMonthYear});
    // The number reading is reset after the locale is changed, so that "," reads as the decimal
    // separator from here on.
    ResetLocaleNumbers();
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    f.Coche3.SetValue(forms::vbUnchecked);
    frmConfig().Texte8.SetText(ResultRow(33, {{4, 5.5}, {5, 12.25}, {33, 2460123.25}}));
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Coche3.SetValue(forms::vbChecked);
    // The pasted 5.5 is shown with the locale's comma. Save must read "5,5" back as 5.5, and the
    // Julian day with its fraction, exactly.
    EXPECT_EQ(f.Text3.Text(), "5,5");
    f.Commande1.SetValue(true);  // Save reads the boxes back
    EXPECT_EQ(DEL.Inclination, 5.5);
    EXPECT_EQ(DEL.Raan, 12.25);
    EXPECT_EQ(DEL.JulianDayT0, 2460123.25);
}

TEST_F(OrbitFormTest, TheSunPatchRaisesTheAltitudesOfASunFocusOnly) {
    FrmEllipseForm& f = ActivateOn(1);
    // The patch raises altitudes by nine radii of the first entry in the body table, converted
    // from km to m.
    const double shift = 9 * BodyTable[0].RadiusKm * 1000;
    // The patch box stays hidden until the pointer passes over Label12.
    f.Label12.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_TRUE(f.Check11.Visible());
    struct PatchCase {
        const char* focus;
        bool hyperbola;
        double apo, per;
    };
    // For Mars nothing moves and the box stays ticked. With a Sun focus, under either name, the
    // patch adds the shift and unticks the box; in hyperbola mode Text1 is the excess speed, so
    // only the periapsis takes it.
    const PatchCase cases[] = {{"Mars", false, 5000000, 1000000},
                               {"Sun", false, 5000000 + shift, 1000000 + shift},
                               {"Soleil", true, 5000000, 1000000 + shift}};
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.focus);
        f.ListeModifiable1.SetText(c.focus);
        f.Coche1.SetValue(c.hyperbola ? forms::vbChecked : forms::vbUnchecked);
        // As the form shows them, grouped.
        f.Text1.SetText("5,000,000.0");
        f.Text2.SetText("1,000,000.0");
        ScriptedDialogs dialogs;
        // A message is queued only for the cases where the patch changes the altitudes, because
        // only those show one.
        if (c.apo != 5000000 || c.per != 1000000) dialogs.QueueMsgBox(vbOK);
        f.Check11.SetValue(forms::vbChecked);
        EXPECT_NEAR(Number(f.Text1), c.apo, 1e-6);
        EXPECT_NEAR(Number(f.Text2), c.per, 1e-6);
        // Any other focus leaves the box as it is.
        const bool sun = std::string(c.focus) != "Mars";
        EXPECT_EQ(f.Check11.Value(), sun ? forms::vbUnchecked : forms::vbChecked);
        f.Check11.SetValue(forms::vbUnchecked);
    }
    // One alert per patched case: the two Sun cases, and not Mars.
    EXPECT_EQ(AlertCount("_patch for altitudes wrt Sun  perigee="), 2);
}

}  // namespace
