/*
 * Tests BuildRunHeader, which writes the text block that heads a run's report from shared globals:
 * station and release names, the database record DDA, the configuration DCO, the focus body DEL,
 * the panel's body choices, and the summary and date texts. The fixture fills these with known
 * values under a comma-decimal locale, so the tests can tell numbers that follow the user's locale
 * from those always written with a point. Header lines are split at CRLF and compared with texts
 * whose blanks and underscores Nb turns into no-break spaces. Each call also logs one alert line,
 * which keeps its underscores and is checked through NbBlanks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/locale/Locale.h"
#include "tests/shared/AlertLog.h"

namespace {

// Blanks and underscores as the header writes them: no-break spaces.
std::string Nb(const std::string& s) {
    // Each blank or underscore becomes the two-byte UTF-8 no-break space, so "a_b c" gives a,
    // NBSP, b, NBSP, c.
    std::string out;
    for (char c : s) out += (c == ' ' || c == '_') ? std::string("\xC2\xA0") : std::string(1, c);
    return out;
}

// The log line keeps its underscores; only the blanks become no-break spaces.
std::string NbBlanks(const std::string& s) {
    // Unlike Nb, underscores pass through unchanged, matching the logged line.
    std::string out;
    for (char c : s) out += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    return out;
}

// Text ending in CRLF gives a final empty piece, and text with no CRLF gives a single piece.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    out.push_back(text.substr(start));
    return out;
}

class RunHeader : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        // A comma locale shows which numbers follow the user and which are always written with a point.
        SetLocaleOverride(UserLocale{",", ".", DateOrder::DayMonthYear});
        ReleaseId = "LumavOrbital_2.4";
        // The blanks at both ends are dropped: the first line ends in "Workstation bench 7".
        StationName = "  bench 7 ";
        // -1 produces no warning; 0 adds the not-saved warning lines, as a later test shows.
        RecordSavedFlag = -1;
        // The underscore in the title comes out as a no-break space, the same as the blank.
        DDA.Title = "GTO_to GEO";
        DDA.RecordNumber = 7;
        // Together with RecordNumber 7, this gives "7/12" on the record line.
        DatabaseRecordCount = 12;
        // Under the comma locale 1234.5 shows as 1.234,5: a point for grouping and a comma for
        // decimals.
        UserDataSetNumber = 1234.5;
        DataDirectory = "/srv/lumav db";
        // The 10-character date is padded to 64 characters, so 54 blanks follow it; the trailing
        // blanks of BuiltWith do not appear after "S/W:".
        DDA.TimeStamp = "12/12/2026";
        DDA.BuiltWith = "Lumav 2.3  ";
        DCO.Isp = 1600;
        // Frame 1 with OutOfPlaneInertialText "1" gives the orbital-plane inertial text, and frame
        // 3 gives TangentVelocity.
        DCO.ThrusterFrames[1] = 1;
        DCO.ThrusterFrames[2] = 3;
        DCO.OutOfPlaneInertialText = "1";
        // Alpha 0.5 is written ".5" with a point and no leading zero, and beta -12.25 stays -12.25
        // under the comma locale.
        DCO.AlphaSet1 = 0.5;
        DCO.BetaSet1 = -12.25;
        DCO.AlphaSet2 = 0;
        DCO.BetaSet2 = 3;
        DEL.FocusRadius = 6378137;
        // The focus constants appear in full without grouping: 6378137 and 398600441800000.
        DEL.FocusMu = 398600441800000;
        // 0.001 shows as 0,001 and the factor 2 as 2,0: each has its own pattern, but both use the
        // user's decimal sign.
        DCO.EpsilonRadius = 0.001;
        DCO.InThrustFactor = 2;
        // Appears as "Spiral to GEO" right after the last thruster value, with the leading blanks
        // gone.
        RunSummaryText = "  Spiral to GEO ";
        CalendarDateT0Text = "____CalendarDate_at_T=0_@1/1/2000";
    }
    void TearDown() override {
        ClearLocaleOverride();
        InstallRunPanel(nullptr);
        ResetProgram();
    }
    RecordingPanel panel;
    AlertLog alerts;
};

TEST_F(RunHeader, RecordAndThrusterLinesWithTheirNumberForms) {
    std::string h;
    BuildRunHeader(h);
    // No plain blank or underscore is left anywhere in the header.
    EXPECT_EQ(h.find(' '), std::string::npos);
    EXPECT_EQ(h.find('_'), std::string::npos);
    const auto lines = SplitLines(h);
    // Three lines: the opening line with software and workstation, the record line, and the
    // thruster and constants line.
    ASSERT_EQ(lines.size(), 3u) << h;
    EXPECT_TRUE(lines[0].starts_with(Nb("The ")));
    EXPECT_TRUE(lines[0].ends_with(Nb(" Software LumavOrbital_2.4 Workstation bench 7"))) << lines[0];
    // The saved date keeps its 64 characters, trailing blanks included.
    EXPECT_EQ(lines[1], Nb("GTO_to GEO| @DatabaseRecordNumber 7/12 UserDataSetNumber 1.234,5 DataBasePath @/srv/lumav db"
                           " SavedDate 12/12/2026" + std::string(54, ' ') + "  S/W: Lumav 2.3"));
    // Angles and the Isp always with a point and without a zero before it; the focus constants in the
    // user's form without grouping; the accuracies by their patterns.
    EXPECT_EQ(lines[2], Nb("  ISP=1600  Thruster1: AngleWrtOrbitalPlaneInertialGalilean Alpha,Beta.5\xC2\xB0 -12.25\xC2\xB0 "
                           "  Thruster2: TangentVelocity Alpha,Beta0\xC2\xB0 3"
                           "Spiral to GEO  Focus_radius(m)=6378137 Focus_GM(m3/s2)=398600441800000"
                           "ErrorMaxPerIntegrationStep:0,001 m EpsirFactorThrust:2,0 m "
                           "____CalendarDate_at_T=0_@1/1/2000"));
}

// A run with no case read (the Sun System's) has a database record never set: its texts are blanks
// in the header, not raw zero bytes.
TEST_F(RunHeader, RecordTextsNeverSetAreBlanks) {
    DDA = DatabaseRecord{};
    std::string h;
    BuildRunHeader(h);
    // No zero byte may come through from the unset fixed-length texts.
    EXPECT_EQ(h.find('\0'), std::string::npos);
    EXPECT_NE(h.find(Nb("| @DatabaseRecordNumber")), std::string::npos) << h;
}

TEST_F(RunHeader, FirstHeaderOfTheProgramIsTheStartLaterOnesTheEnd) {
    std::string h;
    BuildRunHeader(h);
    // The first call sets the start stamp; each later call here is logged as an end of
    // computation.
    EXPECT_NE(StartDateStamp, 0);
    BuildRunHeader(h);
    BuildRunHeader(h);
    // One logged line per call.
    ASSERT_EQ(alerts.texts.size(), 3u);
    // The logged line starts with an underscore that the header itself lacks.
    EXPECT_TRUE(alerts.texts[0].starts_with("_" + NbBlanks("The ")));
    EXPECT_TRUE(alerts.texts[0].ends_with(NbBlanks("  (Start_of_Computation)"))) << alerts.texts[0];
    EXPECT_TRUE(alerts.texts[1].ends_with(NbBlanks("  (End_of_Computation)")));
    EXPECT_TRUE(alerts.texts[2].ends_with(NbBlanks("  (End_of_Computation)")));
}

TEST_F(RunHeader, UnsavedRecordWarningStandsAfterAnEmptyLine) {
    RecordSavedFlag = 0;
    std::string h;
    BuildRunHeader(h);
    const auto lines = SplitLines(h);
    // The warning adds two lines before the record line, an empty one and the warning, making five
    // in all.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], Nb("WARNING THE DATABASE RECORD USED FOR THE COMPUTATIONS WAS NOT SAVED. VALIDITY: NO "
                           "TRACEABILITY. FOR INFORMATION THE MOST RELEVANT RECORD WAS: "));
    EXPECT_TRUE(lines[3].starts_with(Nb("GTO_to GEO| @DatabaseRecordNumber")));
}

TEST_F(RunHeader, ThrusterFrameTexts) {
    // Frame 0 and frame 4 give no text, 2 gives Polar and 3 TangentVelocity. Frame 1 gives the
    // equatorial old-release text when OutOfPlaneInertialText is "0", and the fixture's
    // orbital-plane text when it is "1".
    struct Case { int frame1, frame2; const char* mode; std::string text1, text2; };
    for (const Case& c : std::vector<Case>{
             {1, 2, "0", "AngleWrtEquatorialPlane(OldRelease)InertialGalilean", "Polar"},
             {2, 4, "1", "Polar", ""},
             {0, 3, "1", "", "TangentVelocity"}}) {
        DCO.ThrusterFrames[1] = c.frame1;
        DCO.ThrusterFrames[2] = c.frame2;
        DCO.OutOfPlaneInertialText = c.mode;
        std::string h;
        BuildRunHeader(h);
        const std::string line = SplitLines(h).back();
        EXPECT_NE(line.find(Nb("Thruster1: " + c.text1 + " Alpha,Beta")), std::string::npos) << line;
        EXPECT_NE(line.find(Nb("Thruster2: " + c.text2 + " Alpha,Beta")), std::string::npos) << line;
    }
}

TEST_F(RunHeader, BodyLinesOnlyWithoutTheAnalyticalTheoryAndOnTheSameLine) {
    // Fields are selected flag, name, time, Th, Raan, w, i, ecc and Tday; Io's empty time leaves
    // two blanks between "Time_Io=" and "Th=".
    panel.body1 = {true, "Moon", "0", "10", "20", "30", "5", "0.05", "27.3"};
    panel.body2 = {true, "Io", "", "1", "2", "3", "4", "0", "1.77"};
    std::string h;
    BuildRunHeader(h);
    EXPECT_TRUE(SplitLines(h).back().ends_with(
        Nb("1/1/2000 Time_Moon= 0 Th=10 Raan=20  w=30 i=5 ecc=0.05 Tday=27.3 Time_Io=  Th=1 Raan=2  w=3 i=4 ecc=0 "
           "Tday=1.77")));
    // With the analytical theory on, no body text follows the date.
    panel.analyticalTheory = true;
    BuildRunHeader(h);
    EXPECT_TRUE(SplitLines(h).back().ends_with(Nb("CalendarDate_at_T=0_@1/1/2000")));
    panel.analyticalTheory = false;
    // Deselecting the first body drops only the Moon's part; Io's stays on the same line.
    panel.body1.selected = false;
    BuildRunHeader(h);
    EXPECT_TRUE(SplitLines(h).back().ends_with(Nb("1/1/2000 Time_Io=  Th=1 Raan=2  w=3 i=4 ecc=0 Tday=1.77")));
}

// A header made after any input changed shows the change, though the previous one was made from
// the same case a moment before.
TEST_F(RunHeader, LaterHeadersFollowEveryChangedInput) {
    // Each entry changes one input and gives a fragment that must show up in the next header.
    struct Change {
        std::function<void()> apply;
        std::string shown;
    };
    const std::vector<Change> changes = {
        {[] { StationName = "bench 8"; }, Nb(" Workstation bench 8")},
        {[] { ReleaseId = "LumavOrbital_2.5"; }, Nb(" Software LumavOrbital_2.5 ")},
        {[] { DDA.Title = "GEO drift"; }, Nb("GEO drift| @DatabaseRecordNumber 7/")},
        {[] { DDA.RecordNumber = 8; }, Nb("@DatabaseRecordNumber 8/12 ")},
        {[] { UserDataSetNumber = 99; }, Nb(" UserDataSetNumber 99,0 ")},
        {[] { DataDirectory = "/srv/db2"; }, Nb("DataBasePath @/srv/db2 ")},
        {[] { DDA.BuiltWith = "Lumav 2.5"; }, Nb("  S/W: Lumav 2.5\r\n")},
        {[] { DCO.Isp = 1700; }, Nb("  ISP=1700  ")},
        {[] { DCO.OutOfPlaneInertialText = "0"; }, Nb("Thruster1: AngleWrtEquatorialPlane(OldRelease)InertialGalilean ")},
        {[] { DCO.BetaSet2 = 4.5; }, Nb("Alpha,Beta0\xC2\xB0 4.5Spiral")},
        {[] { DEL.FocusMu = 4.9e12; }, Nb(" Focus_GM(m3/s2)=4900000000000Error")},
        {[] { SetLocaleOverride(UserLocale{".", ",", DateOrder::DayMonthYear}); }, Nb("ErrorMaxPerIntegrationStep:0.001 m ")},
        {[] { DCO.InThrustFactor = 3; }, Nb("EpsirFactorThrust:3.0 m ")},
        {[] { RunSummaryText = "Orbit raising"; }, Nb("Orbit raising  Focus_radius(m)=")},
        {[] { CalendarDateT0Text = "_at_T=0_@2/1/2000"; }, Nb("3.0 m _at_T=0_@2/1/2000")},
        {[] { RecordSavedFlag = 0; }, Nb("WAS NOT SAVED.")},
    };
    // A first header is built before any change, so each later header follows a build from the
    // same case.
    std::string h;
    BuildRunHeader(h);
    for (const Change& c : changes) {
        c.apply();
        BuildRunHeader(h);
        EXPECT_NE(h.find(c.shown), std::string::npos) << c.shown << "\n" << h;
    }
    // Made again from unchanged inputs, the header is the same but for its time.
    std::string again;
    BuildRunHeader(again);
    // Comparing from " Software " on skips the opening part, which carries the build time.
    EXPECT_EQ(again.substr(again.find(Nb(" Software "))), h.substr(h.find(Nb(" Software "))));
}

}  // namespace
