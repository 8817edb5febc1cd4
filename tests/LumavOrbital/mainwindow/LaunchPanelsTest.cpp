// The main window's Sun System, Constellations and Porkchops panels: the date and Julian-day boxes,
// the body boxes, the show's buttons and the porkchop set-up.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/nbody/SunSystemRun.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"
#include "shared/PatternFormat.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class LaunchPanelsTest : public WorkingFolderTest {
protected:
    // The main window shown with its result files in the working folder, and Options > Sun System.
    FrmDessinForm& OpenSunSystemPanel() {
        FrmDessinForm& w = FrmDessin();
        PointFilePath = (root / "LumavCarT.dat").string();
        ResTmpPath = (root / "Res_Tmp.xls").string();
        ResultsDocPath = (root / "Results.doc").string();
        w.Show();
        XlsDocDirectory = root.string();
        w.mnuSun_System.RaiseClick();
        return w;
    }
};

// 2004-03-21 0 h is JD 2453085.5 (2000-01-01 0 h is JD 2451544.5, 1542 days before). Each box
// converts into the other without the other converting back.
TEST_F(LaunchPanelsTest, DateAndJulianDayBoxesConvertBothWaysWithoutEcho) {
    FrmDessinForm& w = FrmDessin();
    for (const char* date : {"21/03/2004", "21-03-2004", "21:03:2004", "21 03 2004", "21/3/2004 "}) {
        w.Texte6.SetText("");
        w.Texte7.SetText("0");
        w.Texte6.SetText(date);
        EXPECT_EQ(w.Texte7.Text(), " 2453085.5") << date;
        EXPECT_EQ(StartDayCount, 2453085.5 - 2415384.5) << date;
    }
    // Half a day later: the day carries the fraction; the typed JD stays as typed (no echo).
    w.Texte7.SetText("2453086");
    EXPECT_EQ(w.Texte6.Text(), " 21.5/ 3/ 2004");
    EXPECT_EQ(w.Texte7.Text(), "2453086");
    EXPECT_EQ(StartDayCount, 2453086 - 2415384.5);
    EXPECT_TRUE(w.Texte6.Tag().empty());
    EXPECT_TRUE(w.Texte7.Tag().empty());

    // A part that is not a number, or a JD that is not one, converts to nothing: the other box stays.
    w.Texte6.SetText("21/03/2004");
    for (const char* date : {"21/xx/2004", "21//2004", "/03/2004", "21/03"}) {
        w.Texte6.SetText(date);
        EXPECT_EQ(w.Texte7.Text(), " 2453085.5") << date;
    }
    // So does a part beyond the range of numbers, without a word while it is being typed.
    const std::string hugeYear = "2" + std::string(400, '0');
    for (const std::string& date : {"21/03/" + hugeYear, std::string("1e400/03/2004")}) {
        w.Texte6.SetText(date);
        EXPECT_EQ(w.Texte7.Text(), " 2453085.5") << date;
    }
    w.Texte7.SetText(hugeYear);
    EXPECT_EQ(w.Texte6.Text(), "1e400/03/2004");
    w.Texte6.SetText("21/03");
    w.Texte7.SetText("soon");
    EXPECT_EQ(w.Texte6.Text(), "21/03");
    // The next readable edit converts again.
    w.Texte6.SetText("1/1/2000");
    EXPECT_EQ(w.Texte7.Text(), " 2451544.5");
}

// The boxes follow each other only for days of the calendar (1/1/100 to 31/12/9999), the run's start
// day with them; another day is no date yet, silently: a year typed key by key passes through 2, 20
// and 201 on its way to 2010.
TEST_F(LaunchPanelsTest, TheDateBoxesFollowEachOtherOnlyForDaysOfTheCalendar) {
    FrmDessinForm& w = FrmDessin();
    ScriptedDialogs dialogs;  // not one dialog
    w.Texte6.SetText("");
    w.Texte6.SetText("21/03/2004");
    ASSERT_EQ(w.Texte7.Text(), " 2453085.5");
    const double start = StartDayCount;
    for (const char* date : {"1/1/99999", "0/0/0", "1/1/50", "1/1/10000", "31/12/99"}) {
        w.Texte6.SetText(date);
        EXPECT_EQ(w.Texte7.Text(), " 2453085.5") << date;
        EXPECT_EQ(StartDayCount, start) << date;
    }
    const auto julianDay = [](double year) {
        double JD = 0, dayCount = 0;
        CalendarToJD(year, 1, 1, JD, dayCount);
        return JD;
    };
    w.Texte6.SetText("");
    for (const char* keys : {"1", "1/", "1/1", "1/1/", "1/1/2", "1/1/20"}) {
        w.Texte6.SetText(keys);
        EXPECT_EQ(w.Texte7.Text(), " 2453085.5") << keys;
    }
    w.Texte6.SetText("1/1/201");
    EXPECT_EQ(w.Texte7.Text(), rt::Str(julianDay(201)));
    w.Texte6.SetText("1/1/2010");
    EXPECT_EQ(w.Texte7.Text(), " 2455197.5");
    EXPECT_EQ(StartDayCount, 2455197.5 - 2415384.5);

    // A Julian day of no calendar day leaves the date box, and the start day, as they were.
    for (const char* JD : {"6000000", "5373484.5", "1000000", "0", "-5"}) {
        w.Texte7.SetText(JD);
        EXPECT_EQ(w.Texte6.Text(), "1/1/2010") << JD;
        EXPECT_EQ(StartDayCount, 2455197.5 - 2415384.5) << JD;
    }
    w.Texte7.SetText("5373483.5");  // 31/12/9999
    EXPECT_EQ(w.Texte6.Text(), " 31/ 12/ 9999");
    EXPECT_EQ(dialogs.shown().size(), 0u);
}

// A start date outside the calendar is said once, when the run is asked for, and nothing starts;
// the date box is left as typed.
TEST_F(LaunchPanelsTest, SunSystemRunRefusesAStartDayOutsideTheCalendarOnce) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    w.mnuSun_System.RaiseClick();
    for (const char* date : {"1/1/99999", "0/0/0", "1/1/50", "2004"}) {
        SCOPED_TRACE(date);
        w.Texte6.SetText(date);
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        w.Commande10.RaiseClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(std::string("\"") + date + "\" is no day from 1/1/100 to 31/12/9999"),
                  std::string::npos)
            << dialogs.shown()[0].prompt;
        EXPECT_TRUE(w.Commande10.Visible());
        EXPECT_EQ(w.Texte6.Text(), date);
        EXPECT_EQ(TTEMPS, 0);
        EXPECT_EQ(SunSystemRunState.StepCounter, 0);
    }
}

// From the calendar's last day the 23 years go past its end: the run goes on to its end without a
// word, its time line showing the step alone from there on.
TEST_F(LaunchPanelsTest, SunSystemRunFromTheCalendarsLastDayRunsToItsEnd) {
    FrmDessinForm& w = OpenSunSystemPanel();
    w.Texte6.SetText("31/12/9999");
    ScriptedDialogs dialogs;  // not one dialog
    w.Commande10.RaiseClick();
    EXPECT_EQ(dialogs.shown().size(), 0u);
    EXPECT_EQ(SunSystemDriver.Stopped, 0);
    EXPECT_EQ(TTEMPS, SunSystemFinalSeconds);
    EXPECT_EQ(w.Text1.Text().rfind("T=pas=", 0), 0u) << w.Text1.Text();
    EXPECT_NE(w.Warning.Text().find(NbspSpaces("End of the Sun System run")), std::string::npos);
}

// Pointing at Sun System shows its panel and refreshes the JD without touching the typed date.
TEST_F(LaunchPanelsTest, PointingAtSunSystemRefreshesWithoutChangingTheDate) {
    FrmDessinForm& w = FrmDessin();
    w.Cadre4.SetVisible(true);
    for (int i = 0; i < 3; ++i) w.Commande10.RaiseMouseMove(0, 0, 10, 10);
    EXPECT_EQ(w.Texte6.Text(), "21/03/2004");
    EXPECT_EQ(w.Texte7.Text(), " 2453085.5");
    EXPECT_TRUE(w.Cadre3.Visible());
    EXPECT_FALSE(w.Cadre4.Visible());
}

// The Sun System run as a user starts it: Options > Sun System, then the yellow button, without
// pointing at the button first. The Moon search and the 23-year run go to their end.
TEST_F(LaunchPanelsTest, SunSystemRunFromTheButtonRunsToItsEnd) {
    FrmDessinForm& w = OpenSunSystemPanel();
    ASSERT_TRUE(w.Commande10.Visible());
    w.Commande10.RaiseClick();
    // The launch itself brought the Julian day up to date and showed the Sun System options.
    EXPECT_EQ(w.Texte7.Text(), " 2453085.5");
    EXPECT_TRUE(FrmControl().Frame3.Visible());
    EXPECT_EQ(SunSystemDriver.Stopped, 0);
    EXPECT_EQ(SunSystemDriver.Ctl[1], 4);  // the Moon search found its factor
    EXPECT_EQ(TTEMPS, SunSystemFinalSeconds);
    EXPECT_GT(SunSystemRunState.StepCounter, 1000);
    // The end is told, where the run's other messages are.
    EXPECT_FALSE(w.Commande7.Visible() || w.Command9.Visible());
    EXPECT_TRUE(w.Warning.Visible());
    EXPECT_NE(w.Warning.Text().find(NbspSpaces("End of the Sun System run")), std::string::npos) << w.Warning.Text();
}

// The element table of the drawing library as far as the result rows need it: the cells of a line
// laid out one after the other and handed back at the end of the line; the value cells of each row
// kept by their column.
class LaidOutTableDraw : public RecordingDraw {
public:
    std::vector<std::map<std::string, std::string>> rows{1};
    int ElementTab(double& key, std::string& header, std::string& format, double& value, std::int32_t&, std::int32_t&,
                   std::int32_t&, std::int32_t& flag, std::string& text, DrawVariant&) override {
        if (key == ElementKey::EndOfRow) {
            header = line_;
            line_.clear();
            if (!rows.back().empty()) rows.emplace_back();
            return 0;
        }
        std::string cell = key == ElementKey::Header ? header
                           : flag == 1               ? text
                                                     : ApplyNumberPattern(value, format, ".", ",");
        if (key == ElementKey::Value) rows.back()[header] = cell;
        line_ += " " + cell;
        return 0;
    }

private:
    std::string line_;
};

// A Sun System run in a program where no case was opened: its result table names the Sun as its
// focus, with the Sun's radius and GM, and every row holds the numbers of a body's orbit about its
// parent. The next table of the session names the orbit record's focus again.
TEST_F(LaunchPanelsTest, SunSystemTableNamesTheSunAndHoldsTheOrbitsAboutTheParents) {
    auto table = std::make_shared<LaidOutTableDraw>();
    DrawingEngine = table;
    FrmDessinForm& w = OpenSunSystemPanel();
    w.Commande10.RaiseClick();
    ASSERT_EQ(SunSystemDriver.Stopped, 0);
    rt::Close(ResultTableFileNumber);

    const SunSystemBody& sun = SunSystemBodies[1];
    ASSERT_GT(sun.RadiusKm, 0);
    ASSERT_GT(sun.GM, 0);
    const std::vector<std::uint8_t> bytes = FileBytes(ResTmpPath);
    const std::string text = rt::Replace(rt::FromCp1252(std::string(bytes.begin(), bytes.end())), NbspStr, " ");
    const std::string focus = "Focus radius(m)=" + rt::Trim(GeneralNumber(sun.RadiusKm * 1000)) +
                              " Focus GM(m3/s2)=" + rt::Trim(GeneralNumber(sun.GM));
    EXPECT_NE(text.find(focus), std::string::npos) << text.substr(0, 1200);

    // Past the header, a line is the column header line, the break before a row at time 0, or a row.
    std::istringstream lines(text);
    std::string line;
    int rowLines = 0;
    bool columns = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!columns) {
            columns = line.find(" ecc ") != std::string::npos;
            continue;
        }
        if (line == " " || line.find(" ecc ") != std::string::npos) continue;
        ++rowLines;
        EXPECT_NE(line.find_first_of("0123456789"), std::string::npos) << "a row without numbers: \"" << line << "\"";
    }
    EXPECT_TRUE(columns);
    EXPECT_GT(rowLines, 0);

    // The Moon's rows: about the Earth, between the Earth's surface and 500000 km.
    table->rows.pop_back();
    ASSERT_FALSE(table->rows.empty());
    for (const auto& row : table->rows) {
        EXPECT_EQ(row.at("Focus"), "Earth");
        const double altitude = std::stod(row.at("ActAlt(m)"));
        EXPECT_GT(altitude, 3e8);
        EXPECT_LT(altitude, 5e8);
    }

    // Nothing of the run's focus stays behind for the next table.
    EXPECT_EQ(DEL.FocusRadius, 0);
    std::string header;
    BuildRunHeader(header);
    header = rt::Replace(header, NbspStr, " ");
    EXPECT_NE(header.find("Focus radius(m)=0 Focus GM(m3/s2)=0"), std::string::npos) << header;
}

// A date part beyond the range of numbers is named when the run is asked for; nothing starts.
TEST_F(LaunchPanelsTest, SunSystemRunRefusesADateBeyondTheRangeOfNumbers) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    w.mnuSun_System.RaiseClick();
    w.Texte6.SetText("21/03/1e400");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        w.Commande10.RaiseClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The box \"date (dd/mm/yyyy)\" cannot hold \"1e400\": the number is beyond the range of numbers.");
    }
    EXPECT_TRUE(w.Commande10.Visible());
    EXPECT_EQ(TTEMPS, 0);
}

// A run started from the main window before the pulses form was ever opened reads that form's boxes
// (the run header lists the perturbing bodies): reading them must not load the form, whose Load
// would take the case's stored settings over the run's live ones and end the run at its first row.
TEST_F(LaunchPanelsTest, ARunReadingThePulsesBoxesLeavesTheLiveSettingsAlone) {
    FrmDessin().Show();
    ASSERT_EQ(LoadedFormNamed("FrmPulses"), nullptr);
    DPU.EndTimeLimit = 2592000;
    DPU.DataVorlane = forms::vbChecked;
    std::string header;
    BuildRunHeader(header);
    EXPECT_TRUE(Panel().AnalyticalPlanetTheory());
    EXPECT_FALSE(Panel().PerturbingBody(1).selected);
    EXPECT_EQ(LoadedFormNamed("FrmPulses"), nullptr);
    EXPECT_EQ(DPU.EndTimeLimit, 2592000);
}

// "All" gives the eleven visible bodies whatever its own state; "Today" writes day/month/year and
// unticking it leaves the box alone.
TEST_F(LaunchPanelsTest, AllAndTodayBoxes) {
    FrmDessinForm& w = FrmDessin();
    for (int state : {forms::vbChecked, forms::vbUnchecked}) {
        w.Coche2(11).SetValue(forms::vbChecked);
        w.Coche2(2).SetValue(forms::vbUnchecked);
        w.Coche3.SetValue(state);
        for (int i = 0; i <= 12; ++i) EXPECT_EQ(w.Coche2(i).Value(), i <= 10 ? forms::vbChecked : forms::vbUnchecked) << i;
    }
    const double today = rt::Now();
    w.Coche5.SetValue(forms::vbChecked);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d/%02d/%04d", rt::Day(today), rt::Month(today), rt::Year(today));
    EXPECT_EQ(w.Texte6.Text(), expected);
    EXPECT_NE(w.Texte7.Text(), "0");  // it converted
    w.Texte6.SetText("1/1/2000");
    w.Coche5.SetValue(forms::vbUnchecked);
    EXPECT_EQ(w.Texte6.Text(), "1/1/2000");
}

// The show's buttons are the main window's Command4 and Command5; the Constellations entry shows its
// panel and button.
TEST_F(LaunchPanelsTest, ConstellationsPanelAndSlowButton) {
    FrmDessinForm& w = FrmDessin();
    w.Cadre3.SetVisible(true);
    w.mnuConstellationsSub.Click();
    EXPECT_TRUE(w.Cadre4.Visible());
    EXPECT_FALSE(w.Cadre3.Visible());
    EXPECT_TRUE(w.Commande4.Visible());
    EXPECT_EQ(w.Command4.Container(), &w.Cadre4);
    EXPECT_EQ(w.Command5.Caption(), "Slow");
    for (const char* next : {"Slow run", "Slow", "Slow run"}) {
        w.Command5.SetValue(true);
        EXPECT_EQ(w.Command5.Caption(), next);
    }
    w.Option1(4).RaiseMouseMove(0, 0, 10, 10);
    EXPECT_TRUE(w.Option1(4).Value());
    EXPECT_FALSE(w.Option1(11).Visible());
}

// Porkchops turns the program into the planner: the orbit form takes over, the main window hides.
TEST_F(LaunchPanelsTest, PorkchopsHandsTheProgramToTheOrbitForm) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    w.Command2.SetValue(true);
    FrmEllipseForm& orbit = FrmEllipse();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(PorkchopOnlyMode, 1.0);
    EXPECT_EQ(PorkchopDrawMode, 1.0);
    EXPECT_EQ(DirectRunFlag, 1.0);
    EXPECT_EQ(orbit.Command1.Caption(), "Close");
    const int last = orbit.ListeModifiable1.ListCount() - 1;
    EXPECT_EQ(orbit.ListeModifiable1.List(last), "Sun");
    EXPECT_EQ(orbit.ListeModifiable1.ListIndex(), static_cast<int>(orbit.IndexListeMod("SUN")));
    EXPECT_EQ(orbit.Coche6.Value(), forms::vbChecked);
    EXPECT_TRUE(FrmPorkchop().Visible());
    EXPECT_TRUE(orbit.Text19.Visible());
    EXPECT_EQ(orbit.Text19.Top(), 120);
    EXPECT_FALSE(orbit.Text1.Visible());
    EXPECT_FALSE(orbit.Commande1.Visible());
    EXPECT_EQ(orbit.Text1.Text(), "1000000");
    EXPECT_EQ(orbit.Text4.Text(), "0");
    orbit.ShowOrbitFields(0);
    EXPECT_TRUE(orbit.Text1.Visible());
    EXPECT_FALSE(orbit.Etiquette4.Visible());
}

}  // namespace
