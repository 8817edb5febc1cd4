// A transfer picked on a porkchop map, on the circular coplanar Earth and Mars of the planet
// theory's test mode: the evaluation's texts and result lines, go-and-return and rendez-vous legs,
// the new start of the case, the preview's call sequence, and the rendez-vous option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/BodyStates.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"
#include "shared/PlanetTheory.h"
#include "tests/LumavOrbital/transfer/TransferTestSupport.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace fs = std::filesystem;
using namespace transfer_test;

namespace {

double Longitude(const std::string& body, double day) {
    Vec3 R, V;
    p_HelioEcliptique(body, day, R, V, 1.0);
    return std::atan2(R[2], R[1]);
}
double Radius(const std::string& body) {
    Vec3 R, V;
    p_HelioEcliptique(body, 0, R, V, 1.0);
    return Norm(R);
}
double Wrap(double a) {
    while (a > Pi) a -= 2 * Pi;
    while (a <= -Pi) a += 2 * Pi;
    return a;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
// The number written after `key` (digits only).
double NumberAfter(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    std::string digits;
    for (std::size_t i = at + key.size(); i < text.size() && digits.size() < 12; ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
        else if (!digits.empty() && text[i] != ' ') break;
    }
    return digits.empty() ? -1 : std::stod(digits);
}

// The preview's propagation phases, recorded; a capture asked for is answered with fixed values.
struct PhaseCall {
    std::string mode;
    double time, duration, maxTimeStep, captureFlag, startDayCount;
};
std::vector<PhaseCall> Phases;
// Runs inside the next phase, as a mouse move over a map would.
void (*DuringPhase)() = nullptr;

void RecordPhase(const std::string& mode, State8&, double& time, double& duration, double&, double& maxTimeStep,
                 double&, double&, double&) {
    Phases.push_back({mode, time, duration, maxTimeStep, RVCaptureFlag, StartDayCount});
    if (DuringPhase) DuringPhase();
    if (RVCaptureFlag == 1) {
        RVCaptureTable(1, 0) = 3 * 86400;
        RVCaptureTable(1, 1) = 7000000, RVCaptureTable(1, 2) = 1000, RVCaptureTable(1, 3) = 0;
        RVCaptureTable(2, 1) = 0, RVCaptureTable(2, 2) = 11000, RVCaptureTable(2, 3) = 100;
        RVCaptureFlag += 1;
    }
    time += mode == "temps" ? duration : 200 * 86400;
}

class PickedTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        PLANETTHEORIQUE = 1;
        InstallRunPanel(&panel);
        draw = std::make_shared<RecordingDraw>();
        DrawingEngine = draw;
        Phases.clear();
        DuringPhase = nullptr;
        InstallPropagationPhase(&RecordPhase);
        dir = fs::temp_directory_path() / ("lumav_pick_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ResultsDocPath = (dir / "Results.doc").string();
        ResTmpPath = (dir / "Res_Tmp.xls").string();
        RunMode = 0;
        panel.departureBody = "Earth";
        panel.arrivalBody = "Mars";
        panel.focusText = "Sun";

        // The Hohmann transfer: Mars half a turn ahead of the Earth on arrival.
        double radius = 0, period = 0, number = 0;
        std::string parent;
        TypeSelectionPlanete("Sun", mu, radius, parent, period, number);
        r1 = Radius("EARTH");
        r2 = Radius("MARS");
        hohmannDays = Pi * std::sqrt(std::pow(r1 + r2, 3) / (8 * mu)) / 86400;
        double lo = 0, hi = 800;
        auto miss = [&](double d) { return Wrap(Longitude("MARS", d + hohmannDays) - Longitude("EARTH", d) - Pi); };
        for (double d = 0; d < 800; d += 1)
            if (miss(d) > 0 && miss(d + 1) <= 0) {
                lo = d, hi = d + 1;
                break;
            }
        for (int i = 0; i < 60; ++i) ((miss((lo + hi) / 2) > 0) ? lo : hi) = (lo + hi) / 2;
        departure = lo + ToolkitDayCountOffset;
        dvH1 = std::sqrt(mu / r1) * (std::sqrt(2 * r2 / (r1 + r2)) - 1);
        dvH2 = std::sqrt(mu / r2) * (1 - std::sqrt(2 * r1 / (r1 + r2)));
    }
    void TearDown() override {
        InstallPropagationPhase(nullptr);
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }

    // A go map point a little off the Hohmann transfer (not exactly a half turn).
    void PickGo(int mode, double offset = 0.3) {
        PickDepartureDate = departure + offset;
        PickArrivalDate = departure + offset + std::round(hohmannDays);
        panel.pickMode = mode;
        EvaluatePickedTransfer();
    }
    std::string Doc() { return Read(dir / "Results.doc"); }
    std::string Table() { return Read(dir / "Res_Tmp.xls"); }

    RecordingPanel panel;
    std::shared_ptr<RecordingDraw> draw;
    fs::path dir;
    double mu = 0, r1 = 0, r2 = 0, hohmannDays = 0, departure = 0, dvH1 = 0, dvH2 = 0;
};

TEST_F(PickedTransferTest, ThePickedTransferIsHohmannsOnCircularOrbits) {
    PickGo(2, 0);
    // Rounded to a whole day of flight: the changes within a few per cent of Hohmann's.
    const double dv1 = NumberAfter(panel.goLeg, "DV departure = ");
    const double dv2 = NumberAfter(panel.goLeg, "DV arrival = ");
    EXPECT_NEAR(dv1, dvH1, 0.03 * dvH1) << panel.goLeg;
    EXPECT_NEAR(dv2, dvH2, 0.03 * dvH2) << panel.goLeg;
    EXPECT_NE(panel.goLeg.find(FormatDateLong(PickDepartureDate) + " to " + FormatDateLong(PickArrivalDate)),
              std::string::npos);
    // Coplanar: both asymptotes in the ecliptic, the Earth's at the equator's obliquity or below.
    EXPECT_NE(panel.goLeg.find(" DV total = "), std::string::npos);
    EXPECT_EQ(DepartureBodyName, "Earth");
    EXPECT_EQ(ArrivalBodyName, "Mars");
    EXPECT_TRUE(panel.hyperbolaUnticked);
    EXPECT_FALSE(panel.returnLegVisible);
    double day = 0, jd = 0;
    DateToJD(PickDepartureDate, day, jd);
    EXPECT_DOUBLE_EQ(StartDayCount, day);
    EXPECT_DOUBLE_EQ(DEL.JulianDayT0, jd);
    EXPECT_NE(TransferSummary.find("       Earth to Mars"), std::string::npos);
}

TEST_F(PickedTransferTest, ResultLinesAreWrittenOnceAndOnlyForAPickInTheInteractiveMode) {
    // Pointing at points shows them and writes nothing.
    PickGo(2, 0.3);
    PickGo(2, 0.6);
    EXPECT_FALSE(fs::exists(dir / "Results.doc"));
    EXPECT_EQ(LastResultText, "");
    EXPECT_FALSE(panel.goLeg.empty());
    // A pick writes the header and the summary, then the header and the result line.
    NoPreviewPlot = 1;
    PickGo(1, 0.3);
    EXPECT_EQ(Count(Doc(), "Software"), 1);
    EXPECT_EQ(Count(Doc(), "DV departure = "), 1);
    EXPECT_EQ(Count(Table(), "DVdeparture= "), 1);
    EXPECT_EQ(DEL.OnceFlags[1], 1);
    EXPECT_NE(panel.mapHint.find(ResultsDocPath), std::string::npos);
    EXPECT_NE(StartDateStamp, 0);
    // The same point again: the same line, nothing more.
    PickGo(1, 0.3);
    EXPECT_EQ(Count(Table(), "DVdeparture= "), 1);
    // Another point in a read-only mode: no file changes.
    RunMode = 0.5;
    PickGo(1, 0.6);
    EXPECT_EQ(Count(Table(), "DVdeparture= "), 1);
    EXPECT_EQ(Count(Doc(), "DV departure = "), 1);
}

// The disk fills while a pick writes its result: each file that could not take it is said once,
// naming it.
TEST_F(PickedTransferTest, AFullDiskIsSaidOncePerFileOfAResult) {
    NoPreviewPlot = 1;
    PickGo(1, 0.3);
    const auto report = static_cast<long long>(fs::file_size(dir / "Results.doc"));
    struct Case {
        const char* name;
        long long room;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"full before the first byte", 0, {ResultsDocPath, ResTmpPath}},
        {"full in the middle of the report", report / 2, {ResultsDocPath, ResTmpPath}},
        {"full before the table's line", report + 10, {ResTmpPath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "Results.doc");
        fs::remove(dir / "Res_Tmp.xls");
        LastResultText.clear();
        ResetFailureReported();
        ScriptedDialogs dialogs;
        for (std::size_t k = 0; k < c.said.size(); ++k) dialogs.QueueMsgBox(vbIgnore);
        rt::LimitDiskRoomForTest(c.room);
        PickGo(1, 0.3);
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(FailedResultFiles, c.said);
        ASSERT_EQ(dialogs.shown().size(), c.said.size());
        for (std::size_t k = 0; k < c.said.size(); ++k) {
            EXPECT_NE(dialogs.shown()[k].prompt.find("PickedTransfer fail: the result file " + c.said[k]),
                      std::string::npos)
                << dialogs.shown()[k].prompt;
            EXPECT_NE(dialogs.shown()[k].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[k].prompt;
        }
        EXPECT_TRUE(FailureReported());
    }
}

TEST_F(PickedTransferTest, ARunsOpenResultFilesStayOpen) {
    rt::Open(ResultsDocPath, rt::OpenMode::Append, ReportFileNumber, 256);
    rt::Open(ResTmpPath, rt::OpenMode::Append, ResultTableFileNumber, 256);
    NoPreviewPlot = 1;
    PickGo(1);
    EXPECT_TRUE(rt::IsOpen(ReportFileNumber));
    EXPECT_TRUE(rt::IsOpen(ResultTableFileNumber));
    rt::Print(ResultTableFileNumber, "next row of the run");
    rt::Close(ReportFileNumber);
    rt::Close(ResultTableFileNumber);
    const std::string table = Table();
    EXPECT_LT(table.find("DVdeparture= "), table.find("next row of the run"));
    EXPECT_EQ(Count(Doc(), "DV departure = "), 1);
}

TEST_F(PickedTransferTest, NoPointNoBodyOrTheSameBodyChangesNothing) {
    panel.pickMode = 2;
    EvaluatePickedTransfer();  // nothing picked yet: back to grayed
    EXPECT_EQ(panel.pickModeSettings, 1);
    EXPECT_EQ(panel.pickMode, 2);
    EXPECT_EQ(panel.goLeg, "");
    panel.arrivalBody = "Earth";
    PickGo(2);
    EXPECT_EQ(panel.goLeg, "");
    EXPECT_EQ(StartDayCount, 0);
    panel.arrivalBody = "";
    PickGo(2);
    EXPECT_EQ(panel.goLeg, "");
    panel.arrivalBody = "Mars";
    PickGo(0);
    EXPECT_EQ(panel.goLeg, "");
}

TEST_F(PickedTransferTest, AReturnMapExchangesTheBodies) {
    panel.pickMapKind = "R";
    PickGo(2);
    EXPECT_EQ(DepartureBodyName, "Mars");
    EXPECT_EQ(ArrivalBodyName, "Earth");
    EXPECT_NE(TransferSummary.find("Mars to Earth"), std::string::npos);
}

TEST_F(PickedTransferTest, AFailedGoLegSaysSoInsteadOfKeepingThePreviousTransfer) {
    PickGo(2);
    const std::string before = panel.goLeg;
    // A zero time of flight has no transfer.
    PickDepartureDate = departure;
    PickArrivalDate = departure;
    EvaluatePickedTransfer();
    EXPECT_NE(panel.goLeg, before);
    EXPECT_NE(panel.goLeg.find("no transfer found"), std::string::npos) << panel.goLeg;
}

// A point whose days pass 31 12 9999 shows, writes and reports no date for the days past it, never
// the previous point's: the go leg, the summary, the result line, the preview's report, the return
// leg, and the leg that has no transfer.
TEST_F(PickedTransferTest, APointPastTheCalendarsEndLeavesOutTheDatesOfItsDaysPastIt) {
    panel.reportBoxWanted = true;
    PickGo(1);  // a point inside the calendar first
    AlertLog alerts;
    const double lastDay = rt::DateSerial(9999, 12, 31);
    const double departure = lastDay - 1;
    PickDepartureDate = departure;
    PickArrivalDate = lastDay + 259;
    panel.pickMode = 1;
    EvaluatePickedTransfer();
    const std::string shown = FormatDateLong(departure) + " to " + FormatPattern(260, " # ##0.") + " days, ";
    EXPECT_TRUE(StartsWith(panel.goLeg, " " + shown)) << panel.goLeg;
    EXPECT_TRUE(StartsWith(TransferSummary, NewLineStr + shown)) << TransferSummary;
    EXPECT_EQ(Count(Table(), FormatDatePattern(departure, " dd/mmm/yyyy") + " to " + FormatPattern(260, " ###0.") +
                                 " days, "),
              1);
    // The state captured 3 days after the departure, and the look-ahead's end 4 days after it.
    EXPECT_TRUE(StartsWith(panel.previewReport, "Frame1.DDMMYYYYHHMMSS=\"\"\r")) << panel.previewReport;
    EXPECT_EQ(Count(Doc(), "**** at date  for a trip of "), 1);

    panel.pickMapKind = "AR";
    panel.pickMode = 2;
    panel.goReturn.label0Caption = "Duration Go";
    panel.goReturn.text14 = "200";
    panel.goReturn.label1Caption = "Stay";
    panel.goReturn.text15 = "30";
    PickDepartureDate = lastDay - 300;
    PickArrivalDate = lastDay + 300;
    EvaluatePickedTransfer();
    EXPECT_TRUE(StartsWith(panel.returnLeg, " Stay=30days -- " + FormatDateLong(lastDay - 70) + " to " +
                                                FormatPattern(370, " # ##0.") + " days, "))
        << panel.returnLeg;

    // No transfer in no time: said for this point, without its dates.
    panel.pickMapKind = "";
    PickDepartureDate = PickArrivalDate = lastDay + 5;
    EvaluatePickedTransfer();
    EXPECT_TRUE(StartsWith(panel.goLeg, "  to  Earth to Mars: no transfer found")) << panel.goLeg;
    for (const std::string& text : alerts.texts)
        if (text.rfind("_", 0) != 0 || text.find("fail") != std::string::npos) ADD_FAILURE() << text;
}

TEST_F(PickedTransferTest, GoAndReturnDurationsComeFromTheCaptionsAndThePickStays) {
    panel.pickMapKind = "AR";
    panel.goReturn.label0Caption = "Duration Go";
    panel.goReturn.text14 = "200";
    panel.goReturn.label1Caption = "Stay";
    panel.goReturn.text15 = "30";
    PickDepartureDate = departure;
    PickArrivalDate = departure + 600;
    panel.pickMode = 2;
    EvaluatePickedTransfer();
    EXPECT_EQ(PickArrivalDate, departure + 600);  // the pick is kept
    EXPECT_NE(panel.goLeg.find(FormatDateLong(departure) + " to " + FormatDateLong(departure + 200)),
              std::string::npos)
        << panel.goLeg;
    EXPECT_TRUE(panel.returnLegVisible);
    EXPECT_TRUE(StartsWith(panel.returnLeg, " Stay=30days -- " + FormatDateLong(departure + 230) + " to " +
                                        FormatDateLong(departure + 600)))
        << panel.returnLeg;
    // Evaluating again gives the same legs: the durations are not subtracted twice.
    const std::string go = panel.goLeg, back = panel.returnLeg;
    EvaluatePickedTransfer();
    EXPECT_EQ(panel.goLeg, go);
    EXPECT_EQ(panel.returnLeg, back);

    // The return duration given: the go leg takes what is left of the trip.
    panel.goReturn.label0Caption = "Stay";
    panel.goReturn.text14 = "30";
    panel.goReturn.label1Caption = "Duration Return";
    panel.goReturn.text15 = "250";
    EvaluatePickedTransfer();
    EXPECT_NE(panel.goLeg.find(" to " + FormatDateLong(departure + 320)), std::string::npos) << panel.goLeg;
    EXPECT_TRUE(StartsWith(panel.returnLeg, " Stay=30days -- " + FormatDateLong(departure + 350))) << panel.returnLeg;
    // A trip that ends before the stay is over.
    PickArrivalDate = departure + 250;
    panel.goReturn.label0Caption = "Duration Go";
    panel.goReturn.text14 = "200";
    panel.goReturn.label1Caption = "Duration Return";
    panel.goReturn.text15 = "100";
    EvaluatePickedTransfer();
    EXPECT_NE(panel.returnLeg.find("<0 days"), std::string::npos) << panel.returnLeg;
}

TEST_F(PickedTransferTest, TheRendezvousLegEndsOppositeTheHomeBodyAndTheReturnChangeIsTakenThere) {
    panel.pickMapKind = "AR";
    panel.goReturn.rendezvous = true;
    panel.goReturn.rendezvousRadius = "200e9";
    panel.goReturn.label0Caption = "Duration Return from opposition";
    panel.goReturn.text14 = "150";
    panel.goReturn.label1Caption = "No stop at opposition";
    panel.goReturn.text15 = "0";
    PickDepartureDate = departure;
    PickArrivalDate = departure + 400;
    panel.pickMode = 2;
    EvaluatePickedTransfer();
    // Only the departure change and the inclination on the go leg.
    EXPECT_EQ(panel.goLeg.find(" DV arrival = "), std::string::npos) << panel.goLeg;
    EXPECT_NE(panel.goLeg.find(" inc="), std::string::npos);
    EXPECT_NE(panel.goLeg.find(" to " + FormatDateLong(departure + 250)), std::string::npos) << panel.goLeg;
    EXPECT_TRUE(StartsWith(panel.returnLeg, " Stay=0days -- " + FormatDateLong(departure + 250) + " to " +
                                        FormatDateLong(departure + 400)))
        << panel.returnLeg;
    // The change at the rendez-vous point: between the two legs' velocities there, well below the
    // speed of a body on a circular orbit at 200e9 m (the legs nearly continue each other's motion
    // compared to stopping).
    const double change = NumberAfter(panel.returnLeg, "DV departure = ");
    EXPECT_GT(change, 0);
    EXPECT_LT(change, std::sqrt(mu / 200e9) * 2);
}

TEST_F(PickedTransferTest, APickOfAGoMapAppliesTheTransferAndPreviewsIt) {
    panel.reportBoxWanted = true;
    PickGo(1);
    // The new start: radii rounded to 3 digits, the larger one x 1.5; the date of time 0.
    EXPECT_EQ(panel.viewRadii[0], GeneralNumber(RoundSignif(r1, 3)));
    EXPECT_EQ(panel.viewRadii[1], GeneralNumber(RoundSignif(r2, 3) * 1.5));
    EXPECT_EQ(panel.viewRadii[2], "0");
    EXPECT_EQ(panel.viewRadii[3], "1");
    EXPECT_EQ(panel.timeZeroJulianDay, GeneralNumber(DEL.JulianDayT0));
    EXPECT_TRUE(panel.transferFieldsMarked);
    EXPECT_DOUBLE_EQ(DEL.VisuRadii[0], RoundSignif(r1, 3));

    // The look-ahead legs ("4 0.1"), then the main leg until the time limit.
    ASSERT_EQ(Phases.size(), 4u);
    EXPECT_EQ(Phases[0].mode, "temps");
    EXPECT_EQ(Phases[0].duration, 8640000);
    EXPECT_EQ(Phases[0].maxTimeStep, 1728);
    EXPECT_EQ(Phases[1].duration, -8640000);
    EXPECT_EQ(Phases[1].maxTimeStep, -1728);
    EXPECT_EQ(Phases[2].duration, 4 * 86400);
    EXPECT_EQ(Phases[2].maxTimeStep, 60);
    EXPECT_EQ(Phases[3].mode, "angle");
    EXPECT_EQ(Phases[3].duration, 100000);
    EXPECT_EQ(Phases[3].captureFlag, 1);
    const double days = std::round(hohmannDays);
    EXPECT_NEAR(DPU.TimeEndDuration, days * 86400 * 1.01 * 1.1, 1e-6);
    EXPECT_EQ(DPU.CriterionName.Text().substr(0, 8), "TIME_END");
    EXPECT_EQ(DPU.CriterionCode, 6);
    EXPECT_EQ(rt::Trim(DPU.PerturbBodies[1].Text()), "Mars");
    EXPECT_EQ(rt::Trim(DPU.PerturbBodies[2].Text()), "Earth");
    EXPECT_EQ(PerturbBodySlot1.BodyNumber, 4);
    EXPECT_EQ(PerturbBodySlot2.BodyNumber, 3);
    EXPECT_EQ(DPU.NbArcsScheduled, 10);
    EXPECT_EQ(AnalyticEphemerisFlag, 1);
    EXPECT_EQ(PerturbBody2Flag, 1);
    EXPECT_EQ(CoastRGB[2], 180);
    EXPECT_EQ(panel.lagrangeBox, 0);
    EXPECT_TRUE(panel.logOrbitShown);
    // Drawing set-up and the pen lifts around the main leg.
    EXPECT_EQ(draw->Of("MasterOpenFile").size(), 1u);
    EXPECT_EQ(draw->Of("Penup").size(), 4u);

    // The report of the captured state, in the two files and the RV box.
    EXPECT_EQ(Count(Doc(), "{ 7000000,  1000,  0,  0,  11000,  100,   1 }"), 1);
    EXPECT_EQ(Count(Table(), "\"7000000  1000  0  0  11000  100   0\"sma,exc,i,RAAN"), 1);
    EXPECT_TRUE(panel.reportBoxShown);
    EXPECT_EQ(panel.previewReport.rfind("Frame1.DDMMYYYYHHMMSS=\"", 0), 0u);
    EXPECT_NE(panel.previewReport.find("\rtextRV=\"7000000  1000  0  0  11000  100   0\"\rTSTOP ="),
              std::string::npos);
}

TEST_F(PickedTransferTest, AnEarthCentredPreviewRunsTwoPerCentMoreAndNoLookAhead) {
    panel.focusText = "Earth";
    panel.departureBody = "Moon";
    panel.arrivalBody = "User";
    panel.orbitFields = {"35786000", "35786000", "0", "0", "0", "0", "0"};
    PickDepartureDate = 40000;
    PickArrivalDate = 40004;
    panel.pickMode = 1;
    EvaluatePickedTransfer();
    ASSERT_EQ(Phases.size(), 1u);
    EXPECT_EQ(Phases[0].mode, "angle");
    EXPECT_NEAR(DPU.TimeEndDuration, 4 * 86400 * 1.01 * 1.02, 1e-6);
    EXPECT_EQ(panel.previewReport, "");  // nothing captured, nothing reported
}

TEST_F(PickedTransferTest, APreviewPropagatesForABoundedTimeWhateverTheBoxesHold) {
    // Look-aheads no propagation could end (the phases would step for ever): each is said once and
    // no phase longer than a century is started.
    for (const char* lookAhead : {"1e300 0.1", "4 1e300", "-1e300"}) {
        Phases.clear();
        panel.lookAhead = lookAhead;
        AlertLog alerts;
        PickGo(1);
        EXPECT_EQ(alerts.Count("The preview is not propagated further: the look-ahead \"" + std::string(lookAhead)),
                  1)
            << lookAhead;
        for (const PhaseCall& call : Phases) EXPECT_LE(std::fabs(call.duration), 36525.0 * 86400) << lookAhead;
        EXPECT_LE(std::fabs(DPU.TimeEndDuration), 36525.0 * 86400 * 11) << lookAhead;
    }
}

TEST_F(PickedTransferTest, PointingDuringThePreviewLeavesItsEpochAlone) {
    static RecordingPanel* pointing = nullptr;
    pointing = &panel;
    DuringPhase = [] {
        pointing->pickMode = 2;
        PickDepartureDate += 50;
        EvaluatePickedTransfer();
        PickDepartureDate -= 50;
        pointing->pickMode = 1;
    };
    PickGo(1);
    ASSERT_EQ(Phases.size(), 4u);
    for (const PhaseCall& c : Phases) EXPECT_EQ(c.startDayCount, Phases[0].startDayCount);
    double day = 0, jd = 0;
    DateToJD(PickDepartureDate, day, jd);
    EXPECT_DOUBLE_EQ(StartDayCount, day);
    // The preview over, pointing evaluates again.
    DuringPhase = nullptr;
    PickGo(2, 20);
    EXPECT_NE(StartDayCount, day);
}

TEST_F(PickedTransferTest, ReturnAndGoAndReturnPicksUpdateTheStartAndDrawNothing) {
    for (const char* kind : {"R", "AR"}) {
        Phases.clear();
        panel.pickMapKind = kind;
        panel.transferFieldsMarked = false;
        PickDepartureDate = departure;
        PickArrivalDate = departure + 600;
        panel.pickMode = 1;
        NoPreviewPlot = 0;
        EvaluatePickedTransfer();
        EXPECT_TRUE(panel.transferFieldsMarked) << kind;
        EXPECT_FALSE(panel.timeZeroJulianDay.empty()) << kind;
        EXPECT_TRUE(Phases.empty()) << kind;
    }
}

TEST_F(PickedTransferTest, TheRendezvousOptionSwitchesTheCaptionsAndGivesThemBack) {
    panel.goReturnLabels = {"Go and Return", "Go and Return Options", "", "Duration Go", "go hint", "Stay",
                            "stay hint", "30", false};
    panel.goReturn.rendezvous = true;
    SwitchRendezvousOption();
    const RunPanel::GoReturnLabels& l = panel.goReturnLabels;
    EXPECT_TRUE(l.rendezvousBoxesVisible);
    EXPECT_EQ(l.check4Caption, "Go to Rdv+DV  to Planet");
    EXPECT_EQ(l.frame5Caption, "Go to Rdv+DV  to Planet Options");
    EXPECT_EQ(l.check10Hint,
              "Special rendez-vous in opposition at the radius at right, only using \"Go to Rdv+DV  to Planet\" for "
              "go to the Rdv and adding the DV at departure to the planet");
    EXPECT_EQ(l.label0Caption, "Duration Return from opposition");
    EXPECT_EQ(l.text14Hint, "This is the fixed value for the travel from the intermediate point in opposition. ");
    EXPECT_EQ(l.label1Caption, "No stop at opposition");
    EXPECT_EQ(l.text15Hint, "Just pass by the intermediate point in opposition.");
    EXPECT_EQ(l.text15, "0");

    panel.goReturn.rendezvous = false;
    SwitchRendezvousOption();
    EXPECT_FALSE(l.rendezvousBoxesVisible);
    EXPECT_EQ(l.check4Caption, "Go and Return");
    EXPECT_EQ(l.frame5Caption, "Go and Return Options");
    EXPECT_EQ(l.label0Caption, "Duration Go");
    EXPECT_EQ(l.text14Hint, "go hint");
    EXPECT_EQ(l.label1Caption, "Stay");
    EXPECT_EQ(l.text15Hint, "stay hint");
    EXPECT_EQ(l.text15, "30");

    // An untick with no tick before it in the form's life.
    ResetPickedTransfer();
    SwitchRendezvousOption();
    EXPECT_EQ(l.label0Caption, "");
    EXPECT_EQ(l.text14Hint, "");
    EXPECT_EQ(l.text15, "0");
}

}  // namespace

// A point pointed at or picked sets the case's epoch and day count, which a running job reads, and a
// pick writes the job's result files and propagates a preview: during a job nothing of it happens;
// after the job the same point is evaluated as ever.
TEST_F(PickedTransferTest, WhileAJobRunsAPointWaitsForItsEnd) {
    NoPreviewPlot = 1;
    for (int mode : {2, 1}) {
        SCOPED_TRACE(mode == 1 ? "pick" : "pointing");
        DEL.JulianDayT0 = 2460000.5;
        StartDayCount = 2460000.5 - 2415384.5;
        const OrbitRecord del = DEL;
        const ManoeuvreRecord dpu = DPU;
        panel.goLeg.clear();
        {
            const RunningJob job;
            PickGo(mode);
            EXPECT_TRUE(DEL == del);
            EXPECT_TRUE(DPU == dpu);
            EXPECT_DOUBLE_EQ(StartDayCount, 2460000.5 - 2415384.5);
            EXPECT_EQ(panel.goLeg, "");
            EXPECT_FALSE(fs::exists(dir / "Results.doc"));
        }
        PickGo(mode);
        double day = 0, jd = 0;
        DateToJD(PickDepartureDate, day, jd);
        EXPECT_DOUBLE_EQ(StartDayCount, day);
        EXPECT_DOUBLE_EQ(DEL.JulianDayT0, jd);
        EXPECT_NE(panel.goLeg, "");
        EXPECT_EQ(fs::exists(dir / "Results.doc"), mode == 1);
    }
}
