#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <memory>
#include <unistd.h>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/PostView.h"
#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/LocaleNumbers.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

class FrmPostWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        dir = fs::temp_directory_path() / ("lumav_postwork_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        UseTestFolder();
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", (dir / "nobin").string().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        DrawingEngine.reset();
        ResetProgram();
        fs::remove_all(dir);
    }
    // The program's files in the test's folder (after each ResetProgram).
    void UseTestFolder() const {
        CartTxvPath = (dir / "LumavCar.txv").string();
        CartTmpPath = (dir / "LumavCar.tmp").string();
        DataDirectory = dir.string();
        EarthRadius = 6378137;
    }
    // Two shells of the StarLink section: 4 planes of 6 at 550 km, 3 planes of 5 at 570 km.
    void WriteStarLinkFile() const {
        std::ofstream out(dir / "LargeConstellations.txt", std::ios::binary);
        out << "Data StarLink\tshellA\tshellB\t\r\n";
        const char* v[17][2] = {{"1", "1"},    {"0", "0"},     {"0", "0"},          {"53", "70"},      {"0", "0"},
                                {"0", "0"},    {"0", "0"},     {"0", "0"},          {"550000", "570000"},
                                {"550000", "570000"},           {"0", "0"},          {"4", "3"},        {"90", "120"},
                                {"6", "5"},    {"1", "1"},     {"0", "0"},          {"1", "1"}};
        for (auto& row : v) out << "x\t" << row[0] << "\t" << row[1] << "\t\r\n";
    }
    fs::path dir;
    std::string savedPath;
};

TEST_F(FrmPostWorkTest, FixedPresetsFillTheBoxes) {
    auto& f = frmPostWork();
    f.EnsureLoaded();
    f.Option10(0).SetValue(true);  // GPS
    EXPECT_EQ(f.Texte15.Text(), "3");
    EXPECT_EQ(f.Texte14.Text(), "8");
    EXPECT_EQ(f.Texte16.Text(), "120.");
    EXPECT_EQ(f.Texte23.Text(), "15.");
    EXPECT_EQ(f.Texte26(0).Text(), "24");
    EXPECT_EQ(f.Texte26(1).Text(), "3");
    EXPECT_EQ(f.Texte26(2).Text(), "1");
    EXPECT_EQ(f.Texte26(3).Text(), "360");
    // Maximum radius: reference radius + 1.03 x apogee altitude.
    EXPECT_DOUBLE_EQ(ValText(f.Texte1.Text()), std::round(6378137 + 19100000 + 1.03 * 19100000));
    EXPECT_FALSE(f.Texte27.Visible());

    f.Option10(1).SetValue(true);  // Iridium
    EXPECT_EQ(f.Texte16.Text(), "30.");
    EXPECT_EQ(f.Texte23.Text(), "5.455");
    EXPECT_EQ(f.Texte26(0).Text(), "66");
    EXPECT_EQ(f.Texte26(3).Text(), "180");

    f.Option10(5).SetValue(true);  // Skybridge
    EXPECT_EQ(f.Texte27.Text(), "2");
    EXPECT_EQ(f.Texte28.Text(), "-10");
    EXPECT_EQ(f.Texte29.Text(), "14");
    EXPECT_TRUE(f.Texte27.Visible());
    EXPECT_TRUE(f.Texte28.Visible());
    EXPECT_EQ(f.Texte23.Text(), "33.75");
    EXPECT_EQ(f.Texte26(0).Text(), "32");
    EXPECT_EQ(f.Texte26(2).Text(), "3");
}

TEST_F(FrmPostWorkTest, WalkerAndUserPresets) {
    AlertLog alerts;
    auto& f = frmPostWork();
    f.EnsureLoaded();
    f.Texte26(0).SetText("32");
    f.Texte26(1).SetText("8");
    f.Texte26(2).SetText("3");
    f.Texte26(3).SetText("180");
    f.Option10(20).SetValue(true);
    EXPECT_EQ(f.Texte14.Text(), "4");
    EXPECT_EQ(f.Texte15.Text(), "8");
    EXPECT_EQ(f.Texte16.Text(), "45.");  // from the planes rule
    EXPECT_EQ(f.Texte23.Text(), "33.75");
    EXPECT_EQ(f.Texte26(3).Text(), "180");
    EXPECT_EQ(f.Texte26(2).Text(), "3");

    // P = 0 is refused with a message, the boxes stay.
    f.Option10(0).SetValue(true);
    f.Texte26(1).SetText("0");
    f.Option10(20).SetValue(true);
    EXPECT_EQ(alerts.Count("The Walker pattern needs"), 1);
    EXPECT_EQ(f.Texte15.Text(), "3");

    // "User" keeps the typed phasing factor.
    f.Texte14.SetText("4");
    f.Texte15.SetText("8");
    f.Texte16.SetText("45");
    f.Texte26(2).SetText("3");
    const std::string maxRadius = f.Texte1.Text();
    f.Option10(kPresetUser).SetValue(true);
    EXPECT_EQ(f.Texte26(2).Text(), "3");
    EXPECT_EQ(f.Texte26(0).Text(), "32");
    EXPECT_EQ(f.Texte1.Text(), maxRadius);
    EXPECT_DOUBLE_EQ(f.BoxParams().F, 3);
}

TEST_F(FrmPostWorkTest, FilePresetsReadTheSectionOrReportTheFile) {
    AlertLog alerts;
    auto& f = frmPostWork();
    f.EnsureLoaded();
    f.Option10(7).SetValue(true);  // no file
    EXPECT_EQ(alerts.Count("The file "), 1);
    WriteStarLinkFile();
    f.Option10(9).SetValue(true);  // Kuiper: not in the file
    EXPECT_EQ(f.Texte32.Text(), "Data StarLink");
    EXPECT_FALSE(f.Texte31.Visible());
    f.Option10(7).SetValue(true);
    EXPECT_TRUE(f.Texte31.Visible());
    EXPECT_EQ(f.Texte31.Text(), "2");
    EXPECT_EQ(f.Texte12.Text(), "53.");
    EXPECT_EQ(f.Texte14.Text(), "6");
    EXPECT_EQ(f.Texte15.Text(), "4");
}

TEST_F(FrmPostWorkTest, ViewPresetsAndBoxRules) {
    GeoRadius = 42164171.7;
    auto& f = frmPostWork();
    f.EnsureLoaded();
    EXPECT_EQ(f.Texte7.Text(), "1");
    EXPECT_EQ(PostPointStep, 1);
    f.Option4.SetValue(true);  // Zoom GEO
    EXPECT_DOUBLE_EQ(DEL.VisuRadii[1], 1.002 * GeoRadius);
    EXPECT_DOUBLE_EQ(DEL.VisuRadii[2], 0.998 * GeoRadius);
    EXPECT_DOUBLE_EQ(DEL.VisuRadii[3], 10000);
    EXPECT_EQ(f.Texte11.Text(), " 270");
    EXPECT_EQ(f.Texte7.Text(), " 10");
    EXPECT_NEAR(ValText(f.Texte30.Text()), 0.004 * GeoRadius, 1e-6);
    EXPECT_DOUBLE_EQ(ValText(f.Texte6.Text()), std::round(0.004 * GeoRadius));
    EXPECT_EQ(PostViewMode, 3);

    // "Radial width" follows either radius the user types.
    f.Texte1.SetText("6 978 137");
    f.Texte3.SetText("6 778 137");
    EXPECT_EQ(ValText(f.Texte6.Text()), 200000);
    f.Texte1.SetText("7 078 137");
    EXPECT_EQ(ValText(f.Texte6.Text()), 300000);
    f.Option3.SetValue(true);
    f.Option4.SetValue(true);  // the preset again: every box as it sets them
    EXPECT_DOUBLE_EQ(ValText(f.Texte6.Text()), std::round(0.004 * GeoRadius));

    f.Texte7.SetText("0");
    f.Texte7.LostFocus();
    EXPECT_EQ(f.Texte7.Text(), "1");
    f.Texte5.SetText("1000");
    EXPECT_EQ(f.Texte3.Text(), "0.");
    f.Commande1.Click();
    EXPECT_EQ(PostRadialShift, 1000);
    EXPECT_EQ(DEL.VisuRadii[2], 0);

    f.Option9.SetValue(true);
    EXPECT_EQ(f.Width(), 10650);
    EXPECT_FALSE(f.Commande1.Visible());
    EXPECT_TRUE(f.Cadre4.Visible());
}

// Each box of the view half is named by a label on its left, in the same frame and row.
TEST_F(FrmPostWorkTest, EveryViewBoxHasItsLabelBesideIt) {
    auto& f = frmPostWork();
    f.EnsureLoaded();
    struct Case { const forms::Label& label; const char* caption; const forms::TextBox& box; };
    const Case cases[] = {
        {f.ReferenceRadiusLabel, "Reference radius", f.Texte2}, {f.PlanetRadiusLabel, "Planet radius", f.Texte4},
        {f.MaxRadiusLabel, "Max radius", f.Texte1}, {f.MinRadiusLabel, "Min radius", f.Texte3},
        {f.RadialWidthLabel, "Radial width", f.Texte6}, {f.AmplificationLabel, "Amplification along  Z", f.Texte8},
        {f.PointStepLabel, "Polar file and line between sat moon every", f.Texte7},
        {f.MaxDistanceLabel, "Max distance ", f.Texte30}, {f.Etiquette6, "Radial shift", f.Texte5},
        {f.Etiquette9, "right ascension \xC2\xB0", f.Texte9}, {f.Etiquette10, "inclination\xC2\xB0", f.Texte10},
        {f.Etiquette11, "rotation propre\xC2\xB0", f.Texte11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.label.Caption(), c.caption);
        EXPECT_TRUE(c.label.Visible());
        EXPECT_EQ(c.label.Container(), c.box.Container());
        EXPECT_LE(c.label.Left() + c.label.Width(), c.box.Left());
        EXPECT_LT(std::abs(c.label.Top() - c.box.Top()), c.box.Height());
    }
    EXPECT_EQ(f.PointsLabel.Caption(), "points");
    EXPECT_GE(f.PointsLabel.Left(), f.Texte7.Left() + f.Texte7.Width());
    EXPECT_EQ(f.Texte18.ToolTipText(),
              "Type of lines:0 for greyed lines  1 normal lines   2 thicked lines   10 full line  11 dashed lines    12 "
              "dotted lines   etc...");
    // The zoom labels take the colours of the half they belong to.
    double one = 1.0, zero = 0;
    f.ColoriseFrame(one);
    EXPECT_EQ(f.Etiquette9.BackColor(), 0xFFC0FF);
    f.ColoriseFrame(zero);
    EXPECT_EQ(f.Etiquette9.BackColor(), forms::vbWindowBackground);
}

// A zoom angle beyond the range of numbers is named at Validation; no box is stored and the form
// stays open until it is corrected.
TEST_F(FrmPostWorkTest, ValidationReadsEveryBoxBeforeStoringAny) {
    auto& f = frmPostWork();
    f.EnsureLoaded();
    f.Show();
    f.Texte1.SetText("20,000,000");
    f.Texte9.SetText("15");
    f.Texte11.SetText("1e400");
    const double maxRadius = DEL.VisuRadii[1], rightAscension = PostZoomAngles[1];
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Commande1.Click();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The box \"rotation propre°\" cannot hold \"1e400\": the number is beyond the range of numbers.");
    }
    EXPECT_EQ(DEL.VisuRadii[1], maxRadius);
    EXPECT_EQ(PostZoomAngles[1], rightAscension);
    EXPECT_TRUE(f.Visible());

    f.Texte11.SetText("-30");
    f.Commande1.Click();
    EXPECT_EQ(DEL.VisuRadii[1], 20000000);
    EXPECT_EQ(PostZoomAngles[1], 15);
    EXPECT_EQ(PostZoomAngles[3], -30);
    EXPECT_FALSE(f.Visible());
}

TEST_F(FrmPostWorkTest, ConstellationsFromAPresetWritesTheViewerFile) {
    AlertLog alerts;
    auto draw = std::make_shared<RecordingDraw>();
    DrawingEngine = draw;
    frmPostWork().Text1.SetText("3");  // "Font size increase"
    double preset = 0;  // GPS: 3 planes of 8
    Constellations(preset);
    EXPECT_FALSE(frmPostWork().Visible());
    // 8 satellites a plane, 45 degrees apart: numbers at 6 points and the increase.
    const auto fonts = draw->Of("Police");
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts.back().numbers[0], 9);
    EXPECT_EQ(fonts.back().texts[0], "TimesFonte");
    std::ifstream in(CartTxvPath, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("GPS m  day "), std::string::npos);
    EXPECT_EQ(alerts.Count(" Fin du traitement Constellation"), 1);
    EXPECT_EQ(alerts.Count("_ The 3-D viewer LumavExcelPro is not installed"), 1);
    EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
}

TEST_F(FrmPostWorkTest, LargeConstellationShowsEachShellAndTheRunningCount) {
    AlertLog alerts;
    DrawingEngine = std::make_shared<RecordingDraw>();
    WriteStarLinkFile();
    auto& f = frmPostWork();
    f.EnsureLoaded();
    f.Option10(7).SetValue(true);
    ASSERT_EQ(f.Texte31.Text(), "2");
    double preset = 7;
    Constellations(preset);
    // The last shell stays in the boxes, drawn with one phasing step; the form stays shown beside
    // the drawing with the running count of the whole constellation: 4 x 6 + 3 x 5.
    EXPECT_EQ(f.Texte32.Text(), "StarLink : shellB_2_39");
    EXPECT_EQ(f.Texte14.Text(), "5");
    EXPECT_EQ(f.Texte15.Text(), "3");
    EXPECT_EQ(f.Texte26(0).Text(), "15");
    EXPECT_EQ(f.Texte26(2).Text(), "1");
    EXPECT_EQ(f.Texte26(3).Text(), "360");
    EXPECT_EQ(f.Texte23.Text(), "24.");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Left(), 15000);
    EXPECT_EQ(f.Width(), 4332);
    EXPECT_EQ(f.Cadre4.Left(), 20);
    EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
    EXPECT_EQ(alerts.Count(" Fin du traitement Constellation"), 1);
}

// The user's own route: no preset, or "User", shows the form; a large constellation chosen in it
// and confirmed with "Go!" is drawn shell after shell, while "User" chosen after it draws the
// typed boxes alone, whatever count the hidden shell box still holds.
TEST_F(FrmPostWorkTest, ALargeConstellationChosenInTheShownFormDrawsEveryShell) {
    WriteStarLinkFile();
    struct Case {
        double preset;
        std::vector<int> clicked;  // preset options the user clicks before "Go!"
        const char* progress;      // Texte32 at the end
        const char* satellitesPerPlane;
    };
    const Case cases[] = {
        {-1, {7}, "StarLink : shellB_2_39", "5"},
        {kPresetUser, {7}, "StarLink : shellB_2_39", "5"},
        {kPresetUser, {7, kPresetUser}, "Data StarLink", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << c.preset << ", " << c.clicked.size() << " click(s)");
        ResetProgram();
        UseTestFolder();
        AlertLog alerts;
        DrawingEngine = std::make_shared<RecordingDraw>();
        int shown = 0;
        forms::SetModalHandler([&](forms::Form& form) {
            auto& f = static_cast<FrmPostWorkForm&>(form);
            ++shown;
            for (int index : c.clicked) f.Option10(index).SetValue(true);
            f.Coche2.SetValue(forms::vbChecked);
        });
        double preset = c.preset;
        Constellations(preset);
        forms::SetModalHandler(nullptr);
        auto& f = frmPostWork();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(f.Texte32.Text(), c.progress);
        EXPECT_EQ(f.Texte14.Text(), c.satellitesPerPlane);
        EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
        EXPECT_EQ(alerts.Count(" Fin du traitement Constellation"), 1);
    }
}

}  // namespace

// The view and constellation presets set the case's view radii, focus radius and apsis altitudes,
// which a running job reads: during a job they fill the boxes as they would and leave the case as
// the job began it; the Validation waits for the job's end and then stores the view the boxes hold
// (the constellation takes its altitudes from its boxes when it is drawn).
TEST_F(FrmPostWorkTest, WhileAJobRunsThePresetsFillTheBoxesAndLeaveTheCaseAlone) {
    struct Case {
        const char* name;
        std::function<void(FrmPostWorkForm&)> input;
    };
    const Case cases[] = {
        {"Earth to GEO view", [](FrmPostWorkForm& f) { f.Option3.SetValue(true); }},
        {"Earth as main focus", [](FrmPostWorkForm& f) { f.Option7.SetValue(true); }},
        {"GPS constellation", [](FrmPostWorkForm& f) { f.Option10(0).SetValue(true); }},
        {"typed constellation", [](FrmPostWorkForm& f) { f.Option10(kPresetUser).SetValue(true); }},
        {"Validation", [](FrmPostWorkForm& f) {
             f.Texte4.SetText("1737400");
             f.Command1.RaiseClick();
         }},
    };
    auto boxes = [](FrmPostWorkForm& f) {
        std::vector<std::string> texts;
        for (const forms::TextBox* b : {&f.Texte1, &f.Texte2, &f.Texte3, &f.Texte4, &f.Texte6, &f.Texte8, &f.Texte19,
                                        &f.Texte20})
            texts.push_back(b->Text());
        return texts;
    };
    auto open = [this]() -> FrmPostWorkForm& {
        TearDown();
        SetUp();
        FrmPostWorkForm& f = frmPostWork();
        f.EnsureLoaded();
        f.Show();
        return f;
    };
    // What the Validation stores of the case: the view radii and the focus radius.
    auto view = [] { return std::pair{DEL.VisuRadii, DEL.FocusRadius}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        decltype(view()) validated;
        {
            FrmPostWorkForm& f = open();
            const OrbitRecord before = DEL;
            c.input(f);
            EXPECT_FALSE(DEL == before) << "the input changes nothing of the case";
            shown = boxes(f);
            f.Command1.RaiseClick();
            validated = view();
        }
        {
            FrmPostWorkForm& f = open();
            const OrbitRecord before = DEL;
            {
                const RunningJob job;
                c.input(f);
                EXPECT_TRUE(DEL == before) << "the case changed during the job";
                EXPECT_EQ(boxes(f), shown);
                EXPECT_TRUE(f.Visible());
            }
            f.Command1.RaiseClick();
            EXPECT_TRUE(view() == validated) << "the Validation after the job stores another view";
        }
    }
}
