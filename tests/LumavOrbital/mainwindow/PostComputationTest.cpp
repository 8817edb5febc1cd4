// "Post Computation": the replay of a point file written into a temporary folder, with the after-run
// settings form answered by a modal handler and the drawing class recording its calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/PostComputation.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/PostView.h"
#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "tests/LumavOrbital/mainwindow/PointFileFixture.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

namespace fs = std::filesystem;

namespace {

// Point k: the vehicle at (7000 km + k m, 0, 0) moving along y, the Moon at (moonX, 0, 0); time 10 k s.
PointRecord Point(int k, double moonX = 384400e3) {
    PointRecord p;
    p.D[1] = 7e6 + k;
    p.D[4] = 7500;
    p.D[7] = 1000 - 0.01 * k;
    p.D[8] = 10.0 * k;
    p.D[9] = moonX;
    return p;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::vector<double> Values(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> out;
    for (double v; in >> v;) out.push_back(v);
    return out;
}

class PostComputation : public PointFileTest {
protected:
    void SetUp() override {
        PointFileTest::SetUp();
        // The run files were opened earlier in the program's life and the main window closed them.
        RunFilesOpenedFlag = 1;
        DrawingEngine = draw;
        forms::SetModalHandler([this](forms::Form& f) {
            ++formsShown;
            auto& w = static_cast<FrmPostWorkForm&>(f);
            w.Texte7.SetText(every);
            w.Texte1.SetText("5e8");
            w.Texte3.SetText("0");
            w.Texte30.SetText("1e9");
            PostViewMode = view;
            w.Hide();
        });
    }
    void TearDown() override {
        forms::SetModalHandler(nullptr);
        PointFileTest::TearDown();
    }
    // The data lines of a table: what follows its five empty lines and its header line.
    static std::vector<std::vector<double>> Data(const std::string& path) {
        const auto lines = Lines(path);
        EXPECT_GE(lines.size(), 6u) << path;
        std::vector<std::vector<double>> out;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k < 5) {
                EXPECT_EQ(lines[k], "") << path;
            } else if (k == 5) {
                EXPECT_EQ(lines[k].substr(0, 9), "  T_s    ") << path;
            }
            if (k >= 6) out.push_back(Values(lines[k]));
        }
        return out;
    }
    static std::vector<PointRecord> FixtureOf95() {
        std::vector<PointRecord> records{PointHeader()};
        for (int k = 0; k < 95; ++k) records.push_back(Point(k));
        return records;
    }

    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    std::string every = "10";
    double view = 3;
    int formsShown = 0;
};

TEST_F(PostComputation, EveryTenthOf95PointsGivesTenLinesFromTheFirstPointAndASecondPassTheSame) {
    WritePoints(FixtureOf95());
    AlertLog alerts;
    for (int pass = 0; pass < 2; ++pass) {
        post_traitement();
        const auto polar = Data(PolarFilePath);
        const auto cart = Data(CartFilePath);
        ASSERT_EQ(polar.size(), 10u) << "pass " << pass;
        ASSERT_EQ(cart.size(), 10u) << "pass " << pass;
        for (int n = 0; n < 10; ++n) {
            const double t = 100.0 * n, k = 10.0 * n;  // records 0, 10, ..., 90 of the pass
            ASSERT_EQ(polar[n].size(), 10u);
            EXPECT_NEAR(polar[n][0], t, 1e-6);
            EXPECT_NEAR(polar[n][1], 7e6 + k, 1e-6);              // r
            EXPECT_NEAR(polar[n][3], 0, 1e-9);                     // theta
            EXPECT_NEAR(polar[n][4], 7500 / (7e6 + k), 1e-10);     // dtheta/dt
            EXPECT_NEAR(polar[n][7], 1000 - 0.01 * k, 1e-9);       // mass
            EXPECT_NEAR(polar[n][8], 384400e3, 1e-6);              // the Moon's x
            ASSERT_EQ(cart[n].size(), 8u);
            EXPECT_NEAR(cart[n][0], t, 1e-6);
            EXPECT_NEAR(cart[n][1], 7e6 + k, 1e-6);
            EXPECT_NEAR(cart[n][5], 7500, 1e-9);                   // v_y
            EXPECT_NEAR(cart[n][7], 1000 - 0.01 * k, 1e-9);
        }
        EXPECT_FALSE(rt::IsOpen(3)) << "every file closed at the end";
    }
    EXPECT_EQ(formsShown, 2);
    // The header record is no point: 95 points drawn by each pass.
    EXPECT_EQ(draw->Of("Plot3d").size(), 190u);
    EXPECT_EQ(alerts.Count(" Fin du post traitement"), 2);
    EXPECT_EQ(alerts.Count("post_traitement fail"), 0);
    EXPECT_EQ(FrmDessin().Text1.Text().substr(0, 23), " Fin du post traitement");
}

// Post Computation writes the tables a run writes and lets the window work: it is a job of its own,
// whose own form, the after-run tool, validates as the analyst presses its button. While it goes on
// nothing offers another job, and Post Computation or Results in Text file clicked again start
// nothing inside it; at its end the window offers again what it offered before.
TEST_F(PostComputation, IsAJobWhileItReplays) {
    WritePoints(FixtureOf95());
    forms::SetModalHandler([this](forms::Form& f) {
        ++formsShown;
        auto& tool = static_cast<FrmPostWorkForm&>(f);
        tool.Texte7.SetText(every);
        tool.Commande1.RaiseClick();  // Validation
        if (tool.Visible()) {
            ADD_FAILURE() << "the after-run tool's Validation did not take it away";
            tool.Hide();
        }
    });
    FrmDessinForm& w = FrmDessin();
    const std::initializer_list<forms::Control*> offers = {&w.Commande14, &w.mnuRun,      &w.Commande15,
                                                           &w.Commande12, &w.mnuOpen,     &w.Commande13,
                                                           &w.Commande10, &w.mnucreeFichClair, &w.Command2};
    for (forms::Control* c : offers) c->SetEnabled(true);
    int looked = 0;
    w.Text1.Change = [&] {
        if (!JobRunning() || looked++ > 0) return;
        for (const forms::Control* c : offers) EXPECT_FALSE(c->Enabled()) << c->Name() << " is offered during the pass";
        w.Commande9.RaiseClick();
        w.mnucreeFichClair.RaiseClick();
    };
    w.Commande9.RaiseClick();
    w.Text1.Change = nullptr;
    EXPECT_GT(looked, 0) << "the pass wrote no status line as a job";
    EXPECT_EQ(formsShown, 1) << "a second pass started inside the first";
    EXPECT_FALSE(JobRunning());
    for (const forms::Control* c : offers) EXPECT_TRUE(c->Enabled()) << c->Name() << " is not given back";
    EXPECT_EQ(Data(PolarFilePath).size(), 10u);
}

// The disk fills during a pass: each table that could not be written is said once, naming it (not
// once per line), and the end of the pass says which tables are not whole.
TEST_F(PostComputation, AFullDiskIsSaidOncePerTableAndTheEndSaysSo) {
    WritePoints(FixtureOf95());
    long long polarSize = 0, cartSize = 0;
    {
        AlertLog alerts;
        post_traitement();
        polarSize = static_cast<long long>(fs::file_size(PolarFilePath));
        cartSize = static_cast<long long>(fs::file_size(CartFilePath));
    }
    struct Case {
        const char* name;
        long long room;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"full before the first byte", 0, {PolarFilePath, CartFilePath}},
        {"full in the middle of the first header", 20, {PolarFilePath, CartFilePath}},
        {"full before the last line", polarSize + cartSize - 20, {CartFilePath}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertLog alerts;
        ResetFailureReported();
        rt::LimitDiskRoomForTest(c.room);
        post_traitement();
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(FailedResultFiles, c.said);
        for (const std::string& file : {PolarFilePath, CartFilePath}) {
            const bool said = std::find(c.said.begin(), c.said.end(), file) != c.said.end();
            EXPECT_EQ(alerts.Count("PostComputation fail: the result file " + file + " could not be written (Disk full"),
                      said ? 1 : 0)
                << file;
        }
        EXPECT_EQ(alerts.Count("post_traitement fail"), 0);
        std::string end = " Fin du post traitement; not written whole: " + c.said[0];
        if (c.said.size() == 2) end += ", " + c.said[1];
        EXPECT_EQ(alerts.Count(end + " "), 1) << end;
        EXPECT_TRUE(FailureReported());
    }
}

TEST_F(PostComputation, RotatingEarthViewWritesTimeAndAngleLinesAndNoCartesianLine) {
    WritePoints(FixtureOf95());
    view = 100;
    AlertLog alerts;
    post_traitement();
    const auto polar = Data(PolarFilePath);
    ASSERT_EQ(polar.size(), 10u);
    const double rate = 2 * 3.14159265358979 / 86164.0905;
    for (int n = 0; n < 10; ++n) {
        ASSERT_EQ(polar[n].size(), 2u);
        const double t = 100.0 * n;
        EXPECT_NEAR(polar[n][0], t, 0.05);
        // A vehicle kept on the inertial x axis drifts backwards in axes turning with the Earth.
        EXPECT_NEAR(polar[n][1], std::fmod(360 - rate * t * 180 / 3.14159265358979, 360.0), 1e-3) << t;
    }
    EXPECT_TRUE(Data(CartFilePath).empty());
    EXPECT_EQ(draw->Of("Plot3d").size(), 95u);
}

TEST_F(PostComputation, MoonViewReportsTheClosestApproachAndDrawsItToTheOrigin) {
    std::vector<PointRecord> records{PointHeader()};
    // The Moon at 10 000 km on x; the vehicle comes within 2600 km of it at point 40 (t = 400 s).
    MoonRadius = 1537400;
    for (int k = 0; k < 60; ++k) {
        PointRecord p = Point(0, 1e7);
        p.D[1] = 7e6 + 1e4 * k;            // approaching the Moon
        if (k > 40) p.D[1] = 7.4e6 - 1e4 * (k - 40);  // and going back
        records.push_back(p);
        records.back().D[8] = 10.0 * k;
    }
    WritePoints(records);
    view = 4;
    AlertLog alerts;
    post_traitement();
    ASSERT_EQ(alerts.Count("Altitude mini de la lune "), 1);
    for (const auto& t : alerts.texts)
        if (t.rfind("Altitude mini de la lune ", 0) == 0) {
            EXPECT_EQ(t, "Altitude mini de la lune " + std::string("1,062,600.0  ") + "au Temps:400.0") << t;
        }
    const auto masks = draw->Of("PlotMask");
    ASSERT_EQ(masks.size(), 1u);
    const auto points = draw->Of("Plot3d");
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points[points.size() - 2].numbers, (std::vector<double>{-2.6e6, 0, 0}));  // Dmin
    EXPECT_EQ(points.back().numbers, (std::vector<double>{0, 0, 0}));
}

TEST_F(PostComputation, AStepRoundingToZeroIsRefusedOnceAndAMissingPointFileBeforeTheForm) {
    WritePoints(FixtureOf95());
    every = "0.4";
    {
        AlertLog alerts;
        post_traitement();
        EXPECT_EQ(alerts.Count("Post computation: the line step"), 1);
        EXPECT_EQ(alerts.Count("post_traitement fail"), 0);
        EXPECT_TRUE(draw->Of("Plot3d").empty());
        EXPECT_FALSE(rt::IsOpen(3));
    }
    fs::remove(PointFilePath);
    every = "10";
    AlertLog alerts;
    post_traitement();
    EXPECT_EQ(alerts.Count("No trajectory point file to post-process"), 1);
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(alerts.Count(" Fin du post traitement"), 0);
}

TEST_F(PostComputation, AnEmptyPerturbationSwitchIsLoggedOncePerRecord) {
    WritePoints({PointHeader(), Point(0), Point(1), Point(2)});
    DPU.PerturbSwitch = "";
    AlertLog alerts;
    post_traitement();
    EXPECT_EQ(alerts.Count("_is it correct to say 'case avec perturb of course'"), 4);
}

}  // namespace
