// "Results in Text file" on small point files written into a temporary folder.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/PointTextWriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "shared/Alerts.h"
#include "tests/LumavOrbital/mainwindow/PointFileFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMu = 398600.4418e9, kEarthRadius = 6378137;

// A point on a circular equatorial orbit of radius r at angle 0: x = r, vy = circular speed.
PointRecord CircularPoint(double r, double mass, double t, double mu = kMu) {
    PointRecord p;
    p.D[1] = r;
    p.D[4] = std::sqrt(mu / r);
    p.D[7] = mass;
    p.D[8] = t;
    for (int i = 15; i <= 23; ++i) p.D[i] = i - 14;  // thrust angles 1..9
    p.D[24] = 0.25;
    p.D[25] = 1500.04;
    p.D[26] = 12.5;
    return p;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// The numbers of a data line, thousands separators removed.
std::vector<double> Values(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> out;
    for (std::string token; in >> token;) {
        std::string plain;
        for (char c : token)
            if (c != ',') plain += c;
        out.push_back(std::stod(plain));
    }
    return out;
}

class DetailedTextExport : public PointFileTest {
protected:
    void SetUp() override {
        PointFileTest::SetUp();
        CartTxvPath = (dir / "LumavCar.txv").string();
        StartDayCount = 37000;
    }
    void TearDown() override {
        SetAlertObserver(nullptr);
        PointFileTest::TearDown();
    }
    static void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Table() const { return Lines(ReadText(PolarFilePath)); }
};

TEST_F(DetailedTextExport, HeaderGivesTheFocusAndEveryPointOneLineOfFortyOneColumns) {
    WriteText(CartFilePath, "last run's table\r\n");
    WriteText(CartTxvPath, "last run's viewer file\r\n");
    WritePoints({PointHeader(kMu, kEarthRadius), CircularPoint(7e6, 1000, 0), CircularPoint(7e6, 999.5, 86400)});
    ScriptedDialogs noQuestion;
    WriteDetailedTextFile();

    FrmDessinForm& w = FrmDessin();
    EXPECT_EQ(w.Text6.Text(), "398600441800000");
    EXPECT_EQ(w.Text7.Text(), "6378137");
    EXPECT_TRUE(w.Text6.Visible() && w.Text7.Visible() && w.Label1.Visible() && w.Label2.Visible());
    EXPECT_FALSE(w.Commande12.Visible());
    EXPECT_EQ(w.Text1.Text(), "Time: The detailed file is done! ");

    const auto lines = Table();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "   =0.001+NBCAR(\"LumavOrbital km day \")+MAX(U8)+MAX(B8)+MAX(AJ8)+MAX(AM8)");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(lines[i], "");
    EXPECT_EQ(lines[6].substr(0, 25), "  Date_Excel_d   Time_s  ");
    EXPECT_EQ(lines[6].substr(lines[6].size() - 11), "  Quater_z ");

    // Independent values of a circular orbit of radius 7000 km.
    const double period = 2 * std::acos(-1.0) * std::sqrt(std::pow(7e6, 3) / kMu);
    for (int k = 0; k < 2; ++k) {
        const std::vector<double> v = Values(lines[7 + k]);
        ASSERT_EQ(v.size(), 41u) << lines[7 + k];
        const double t = 86400.0 * k;
        EXPECT_NEAR(v[0], 37000 + t / 86400 + 366, 1e-9);  // date serial
        EXPECT_EQ(v[1], t);
        EXPECT_NEAR(v[2], 7e6, 1e-6);
        EXPECT_EQ(v[8], k == 0 ? 1000 : 999.5);
        EXPECT_NEAR(v[9], 0, 1e-7);                         // eccentricity
        EXPECT_NEAR(v[10], 7e6 - kEarthRadius, 1);          // periapsis altitude
        EXPECT_NEAR(v[14], period, 1e-3 * period / 7e3);
        EXPECT_NEAR(v[15], 7e6, 1);                         // semi-major axis
        EXPECT_NEAR(v[17], -kMu / (2 * 7e6), 1e-3);         // energy (J/kg)
        EXPECT_NEAR(v[19], 7000, 1e-9);                     // r_x in km
        EXPECT_NEAR(v[23], std::sqrt(kMu / 7e6), 1e-6);     // v_y
        for (int i = 0; i < 9; ++i) EXPECT_EQ(v[25 + i], i + 1);
        EXPECT_EQ(v[34], 0.25);
        EXPECT_EQ(v[35], 1500);  // " 0.# " keeps one decimal
        EXPECT_EQ(v[36], 12.5);
    }
    // The last run's cartesian table and viewer file are not the export's.
    EXPECT_EQ(ReadText(CartFilePath), "last run's table\r\n");
    EXPECT_EQ(ReadText(CartTxvPath), "last run's viewer file\r\n");
    EXPECT_FALSE(fs::exists(PolarFilePath + ".tmp"));
}

// The disk fills during the export: the last table stays byte for byte, no scratch table is left,
// the failure is said once naming the table, and the window does not say the file is done.
TEST_F(DetailedTextExport, AFullDiskKeepsTheLastTableAndIsSaidOnce) {
    std::vector<PointRecord> points{PointHeader(kMu, kEarthRadius)};
    for (int k = 0; k < 5; ++k) points.push_back(CircularPoint(7e6, 1000 - k, 60.0 * k));
    WritePoints(points);
    long long whole = 0;
    {
        ScriptedDialogs noQuestion;
        WriteDetailedTextFile();
        whole = static_cast<long long>(fs::file_size(PolarFilePath));
    }
    WriteText(PolarFilePath, "the last table\r\n");
    struct Case {
        const char* name;
        long long room;
    };
    const Case cases[] = {
        {"full before the first byte", 0},
        {"full in the middle of the formula line", 20},
        {"full before the last line", whole - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFailureReported();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        rt::LimitDiskRoomForTest(c.room);
        WriteDetailedTextFile();
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(ReadText(PolarFilePath), "the last table\r\n");
        EXPECT_FALSE(fs::exists(PolarFilePath + ".tmp"));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find("WriteDetailedTextFile fail: the result file " + PolarFilePath),
                  std::string::npos)
            << dialogs.shown()[0].prompt;
        EXPECT_NE(dialogs.shown()[0].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_TRUE(FailureReported());
        EXPECT_EQ(FrmDessin().Text1.Text(), "Time: The detailed file could not be written.");
    }
}

// The export reads the points into values of its own and writes its table under a number of its own:
// what the run left (the vehicle, polar and perturbing body's states, the orbit elements, time and
// mass, the point reader's header phase) stays for the steps after it, and a file open under the
// number of the run's point table stays open and whole.
TEST_F(DetailedTextExport, LeavesTheRunsStateAndFilesAsTheRunLeftThem) {
    WritePoints({PointHeader(kMu, kEarthRadius), CircularPoint(7e6, 1000, 0), CircularPoint(7.5e6, 999.5, 86400)});
    for (int i = 1; i <= 8; ++i) {
        Ycart[i] = 100.0 + i;
        Polar[i] = 0.5 + i;
        PerturbAstreState[i] = 7.0 * i;
    }
    OrbitElements.Ecc = 0.25;
    OrbitElements.Sma = 8e6;
    TTEMPS = 5000;
    DCO.MASSE_kg = 750;
    PointsLireHeaderPhase = 0;
    const StateN ycart = Ycart;
    const State8 polar = Polar, perturbing = PerturbAstreState;
    const ElementsRecord elements = OrbitElements;
    const std::string runTable = (dir / "the run's point table").string();
    rt::Open(runTable, rt::OpenMode::Output, PolarTextFileNumber);
    rt::Print(PolarTextFileNumber, std::string("a row of the run"));

    ScriptedDialogs noQuestion;
    WriteDetailedTextFile();

    EXPECT_EQ(Table().size(), 9u);
    EXPECT_TRUE(Ycart == ycart);
    EXPECT_TRUE(Polar == polar);
    EXPECT_TRUE(PerturbAstreState == perturbing);
    EXPECT_TRUE(OrbitElements == elements);
    EXPECT_EQ(TTEMPS, 5000);
    EXPECT_EQ(DCO.MASSE_kg, 750);
    EXPECT_EQ(PointsLireHeaderPhase, 0);
    ASSERT_TRUE(rt::IsOpen(PolarTextFileNumber)) << "the run's point table was closed";
    rt::Print(PolarTextFileNumber, std::string("the next row"));
    rt::Close(PolarTextFileNumber);
    EXPECT_EQ(ReadText(runTable), "a row of the run\r\nthe next row\r\n");
}

TEST_F(DetailedTextExport, ASecondExportRecognisesTheHeaderAgain) {
    WritePoints({PointHeader(kMu, kEarthRadius), CircularPoint(7e6, 1000, 0)});
    ScriptedDialogs noQuestion;
    WriteDetailedTextFile();
    const auto first = ReadText(PolarFilePath);
    FrmDessin().Text7.SetText("1");  // would show in the altitudes if the header were lost
    WriteDetailedTextFile();
    EXPECT_EQ(ReadText(PolarFilePath), first);
    EXPECT_TRUE(noQuestion.shown().empty());
}

TEST_F(DetailedTextExport, WithoutHeaderTheBoxesAreConfirmedAndCancelChangesNoFile) {
    const double boxGm = 398600500000000.;  // the box as designed
    WritePoints({CircularPoint(8e6, 500, 0, boxGm), CircularPoint(8e6, 500, 60, boxGm)});
    WriteText(PolarFilePath, "the last table\r\n");
    {
        ScriptedDialogs script;
        script.QueueMsgBox(vbCancel);
        WriteDetailedTextFile();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, "Message to the user of the tool for generating a full detailed text file");
        EXPECT_EQ(script.shown()[0].buttons, vbOKCancel);
    }
    EXPECT_EQ(ReadText(PolarFilePath), "the last table\r\n");

    FrmDessin().Text7.SetText("6,000,000");  // read with the user's separators
    ScriptedDialogs script;
    script.QueueMsgBox(vbOK);
    WriteDetailedTextFile();
    const auto lines = Table();
    ASSERT_EQ(lines.size(), 9u);  // record 1 is a point
    EXPECT_NEAR(Values(lines[7])[10], 2e6, 1);  // altitude over the boxes' radius
    EXPECT_EQ(Values(lines[8])[1], 60);
}

TEST_F(DetailedTextExport, EmptyFileZeroMarkAndMissingFile) {
    {
        WritePoints({});
        ScriptedDialogs script;
        script.QueueMsgBox(vbOK);  // no header was seen
        WriteDetailedTextFile();
        EXPECT_EQ(Table().size(), 7u);
    }
    {
        // The all-zero record ends the data: nothing of it or after it.
        WritePoints({PointHeader(kMu, kEarthRadius), CircularPoint(7e6, 900, 0), PointRecord{}, CircularPoint(7e6, 800, 9)});
        ScriptedDialogs noQuestion;
        WriteDetailedTextFile();
        const auto lines = Table();
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(Values(lines[7])[8], 900);
    }
    {
        fs::remove(PointFilePath);
        WriteText(PolarFilePath, "kept\r\n");
        std::vector<std::string> alerts;
        SetAlertObserver([&](const std::string& text) { alerts.push_back(text); });
        ScriptedDialogs script;
        script.QueueMsgBox(vbIgnore);  // the failure is shown, and no question asked
        WriteDetailedTextFile();
        EXPECT_EQ(ReadText(PolarFilePath), "kept\r\n");
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts[0].rfind("WriteDetailedTextFile fail", 0), 0u) << alerts[0];
    }
}

// The note is said once for the export, not once per row.
TEST_F(DetailedTextExport, CaseWithoutPerturbingBodiesIsNotedOnce) {
    DPU.PerturbSwitch = "SANSPERTURB";
    WritePoints({PointHeader(kMu, kEarthRadius), CircularPoint(7e6, 1, 0), CircularPoint(7e6, 1, 1), CircularPoint(7e6, 1, 2)});
    int notes = 0;
    SetAlertObserver([&](const std::string& text) { notes += text == "_is it correct to say 'case avec perturb of course'"; });
    ScriptedDialogs noQuestion;
    WriteDetailedTextFile();
    EXPECT_EQ(notes, 1);
}

// Points the conversions cannot take: a damaged file (bytes 0xFF, which are not numbers), states
// beyond the range of numbers, random bytes, and a run whose states became NaN after two good
// points. Each export says once how many points were left out, and the table holds the others.
TEST_F(DetailedTextExport, PointsThatCannotBeConvertedAreLeftOutAndCountedInOneMessage) {
    const auto filled = [](std::size_t count, double value) {
        PointRecord r;
        for (double& d : r.D) d = value;
        return std::vector<PointRecord>(count, r);
    };
    std::vector<PointRecord> random(500);
    std::mt19937_64 bits(20261213);
    for (PointRecord& r : random)
        for (double& d : r.D) d = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
    std::vector<PointRecord> nanRun{PointHeader(kMu, kEarthRadius), CircularPoint(7e6, 1000, 0),
                                    CircularPoint(7e6, 999, 60)};
    for (int k = 0; k < 3; ++k) {
        PointRecord p = CircularPoint(7e6, 998, 120 + 60 * k);
        for (int i = 1; i <= 6; ++i) p.D[i] = std::numeric_limits<double>::quiet_NaN();
        nanRun.push_back(p);
    }
    struct Case {
        const char* what;
        std::vector<PointRecord> records;
        bool header;
        std::size_t left;  // points left out; every one when random
    };
    const Case cases[] = {
        {"bytes 0xFF", filled(50, std::bit_cast<double>(~std::uint64_t{0})), false, 50},
        {"1e308", filled(200, 1e308), false, 200},
        {"random bytes", random, false, 0},
        {"NaN run", nanRun, true, 3},
    };
    for (const Case& c : cases) {
        WritePoints(c.records);
        const std::size_t points = c.records.size() - (c.header ? 1 : 0);
        std::vector<std::string> alerts;
        SetAlertObserver([&](const std::string& text) {
            if (text.empty() || text[0] != '_') alerts.push_back(text);
        });
        {
            ScriptedDialogs script;
            if (!c.header) script.QueueMsgBox(vbOK);  // the focus of the boxes
            script.QueueMsgBox(vbIgnore);             // the one message
            WriteDetailedTextFile();
        }
        SetAlertObserver(nullptr);
        ASSERT_EQ(alerts.size(), 1u) << c.what << ": " << (alerts.empty() ? "" : alerts.front());
        const auto table = Table();
        ASSERT_GE(table.size(), 7u) << c.what;
        const std::size_t lines = table.size() - 7;
        const std::size_t left = points - lines;
        if (c.left) EXPECT_EQ(left, c.left) << c.what;
        EXPECT_GT(left, 0u) << c.what;
        EXPECT_EQ(alerts[0], "WriteDetailedTextFile fail: " + std::to_string(left) + " of " + std::to_string(points) +
                                 " points of " + PointFilePath +
                                 " could not be converted (values that are not numbers or are beyond the range of "
                                 "numbers) and are left out of " + PolarFilePath)
            << c.what;
        // What is written are numbers.
        for (std::size_t k = 7; k < table.size(); ++k)
            for (const char* bad : {"nan", "NaN", "inf", "Inf"})
                EXPECT_EQ(table[k].find(bad), std::string::npos) << c.what << ": " << table[k];
    }
}

// Enough lines that the export lasts several ticks of the 1 ms timer below, however fast a line is
// written.
constexpr unsigned kHeldRecords = 2000;

// Presses Pause, then Pause again (or Stop), from the event loop that the export runs after each line.
class PauseFinger : public forms::Form {
public:
    explicit PauseFinger(bool stopSecond = false) : Form("PauseFinger") {
        Timer1.SetInterval(1);
        Timer1.Timer = [this, stopSecond] {
            if (presses == 2) return;
            FrmDessinForm& w = FrmDessin();
            // A tick during the export's set-up (a slow build) comes before its first line: the
            // first press waits for a line, as a user would see one. The second waits until the
            // export holds for it: a tick in the same pass of the event loop as the first would
            // only withdraw the pause asked.
            if (presses == 0 && w.Text1.Text().empty()) return;
            if (presses == 1 && PauseButtonWaits == 0) return;
            statusAtPress[presses++] = w.Text1.Text();
            if (presses == 2 && stopSecond) w.Command9.RaiseClick();
            else w.Commande7.RaiseClick();
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
    int presses = 0;
    std::string statusAtPress[2];
};

TEST_F(DetailedTextExport, PauseHoldsTheExportAfterALineAndASecondPressResumesIt) {
    std::vector<PointRecord> records{PointHeader(kMu, kEarthRadius)};
    for (int k = 0; k < static_cast<int>(kHeldRecords); ++k) records.push_back(CircularPoint(7e6, 100, k));
    WritePoints(records);
    ScriptedDialogs noQuestion;
    PauseFinger finger;
    finger.EnsureLoaded();
    WriteDetailedTextFile();
    ASSERT_EQ(finger.presses, 2);
    // Nothing moved on between the two presses, and the table is whole at the end.
    EXPECT_EQ(finger.statusAtPress[0], finger.statusAtPress[1]);
    EXPECT_EQ(Table().size(), 7u + kHeldRecords);
    EXPECT_EQ(Arretrunge, 0);
    finger.Timer1.SetEnabled(false);
}

// Stop pressed while the export is held ends the hold too; the table is still written whole and the
// stop code stays for whoever reads it.
TEST_F(DetailedTextExport, StopDuringThePauseEndsTheHold) {
    std::vector<PointRecord> records{PointHeader(kMu, kEarthRadius)};
    for (int k = 0; k < static_cast<int>(kHeldRecords); ++k) records.push_back(CircularPoint(7e6, 100, k));
    WritePoints(records);
    ScriptedDialogs noQuestion;
    PauseFinger finger(true);
    finger.EnsureLoaded();
    WriteDetailedTextFile();
    ASSERT_EQ(finger.presses, 2);
    EXPECT_EQ(finger.statusAtPress[0], finger.statusAtPress[1]);
    EXPECT_EQ(Table().size(), 7u + kHeldRecords);
    EXPECT_EQ(Arretrunge, 2);
    finger.Timer1.SetEnabled(false);
}

// Presses CONTINUE whenever the export holds for Pause, counting the holds, so that a hold nobody
// wanted fails the test instead of waiting for ever.
class HoldWatch : public forms::Form {
public:
    HoldWatch() : Form("HoldWatch") {
        Timer1.SetInterval(1);
        Timer1.Timer = [this] {
            if (PauseButtonWaits == 0 || FrmDessin().Commande7.Tag().empty()) return;
            ++holds;
            FrmDessin().Commande7.RaiseClick();
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
    int holds = 0;
};

// Pause pressed while nothing runs (the button reads CONTINUE) asks nothing of the export that
// follows: every line is written without CONTINUE, and Pause offers a pause again.
TEST_F(DetailedTextExport, APauseAskedWhileNothingRanDoesNotHoldTheExport) {
    constexpr unsigned kPoints = 20;
    std::vector<PointRecord> records{PointHeader(kMu, kEarthRadius)};
    for (int k = 0; k < static_cast<int>(kPoints); ++k) records.push_back(CircularPoint(7e6, 100, k));
    WritePoints(records);
    ScriptedDialogs noQuestion;
    FrmDessinForm& w = FrmDessin();
    w.Commande7.RaiseClick();
    ASSERT_EQ(w.Commande7.Caption(), "CONTINUE");
    HoldWatch watch;
    watch.EnsureLoaded();
    WriteDetailedTextFile();
    watch.Timer1.SetEnabled(false);
    EXPECT_EQ(watch.holds, 0) << "the export waited for CONTINUE";
    EXPECT_EQ(Table().size(), 7u + kPoints);
    EXPECT_EQ(Arretrunge, 0);
    EXPECT_EQ(w.Commande7.Caption(), "Pause Runge");
    EXPECT_EQ(w.Commande7.Tag(), "");
}

TEST(ThrustDirectionQuaternion, TurnsTheZAxisOntoTheThrustDirection) {
    const double s45 = std::sqrt(0.5);
    struct Case { double xi, psi, w, x, y, z; };
    for (const Case& c : {Case{90, 37, 1, 0, 0, 0}, Case{0, 0, s45, 0, s45, 0}, Case{0, 90, s45, -s45, 0, 0}}) {
        const ExportQuaternion q = ThrustDirectionQuaternion(c.xi, c.psi);
        EXPECT_NEAR(q.w, c.w, 1e-7) << c.xi << " " << c.psi;
        EXPECT_NEAR(q.x, c.x, 1e-7);
        EXPECT_NEAR(q.y, c.y, 1e-7);
        EXPECT_EQ(q.z, 0);
    }
    // Any direction: z turned by q (v' = v + 2w(u x v) + 2u x (u x v)) is (cos xi cos psi, cos xi sin psi, sin xi).
    const double pi = std::acos(-1.0), xi = 30, psi = 60;
    const ExportQuaternion q = ThrustDirectionQuaternion(xi, psi);
    const double u[3] = {q.x, q.y, q.z}, v[3] = {0, 0, 1};
    const double uv[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double uuv[3] = {u[1] * uv[2] - u[2] * uv[1], u[2] * uv[0] - u[0] * uv[2], u[0] * uv[1] - u[1] * uv[0]};
    const double expected[3] = {std::cos(xi * pi / 180) * std::cos(psi * pi / 180),
                                std::cos(xi * pi / 180) * std::sin(psi * pi / 180), std::sin(xi * pi / 180)};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i] + 2 * q.w * uv[i] + 2 * uuv[i], expected[i], 1e-6) << i;  // single-precision axis
}

}  // namespace
