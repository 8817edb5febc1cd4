// A Walker constellation drawn by the program's generator through the real drawing library; the
// drawing window's picture goes to <build>/screenshots/ beside the forms' pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <unistd.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/Constellation.h"
#include "LumavOrbital/postrun/ConstellationDrawing.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {

namespace fs = std::filesystem;

class WalkerDrawingPicture : public DrawLibraryTest {
protected:
    void SetUp() override {
        ResetProgram();
        DrawLibraryTest::SetUp();
        InstallRunPanel(&panel);
        dir = fs::temp_directory_path() / ("lumav_walker_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        CartTxvPath = (dir / "LumavCar.txv").string();
        CartTmpPath = (dir / "LumavCar.tmp").string();
        LunTmpPath = (dir / "LumavLun.tmp").string();
        DrawingEngine = std::make_shared<clsLumavDraw>();
    }
    void TearDown() override {
        DrawingEngine.reset();
        DrawLibraryTest::TearDown();
        ResetProgram();
        fs::remove_all(dir);
    }
    RecordingPanel panel;
    fs::path dir;
};

TEST_F(WalkerDrawingPicture, TwentyFourSatellitesInThreePlanes) {
    AlertLog alerts;
    ConstellationRequest r;
    r.caption = "Walker";
    ASSERT_TRUE(WalkerPreset(24, 3, 1, 360, r.params));
    CompleteWalker(r.params);
    r.params.Inclination = 56;
    // Nodes 15, 135 and 255 degrees: in the library's default side view no two orbits coincide.
    r.params.Node = 15;
    r.params.AltPer = r.params.AltApo = 23222000;
    r.planetRadius = 6378137;
    r.referenceRadius = 42164000;
    r.rmax = 1.15 * (r.planetRadius + r.params.AltApo);
    r.launchViewer = false;
    ASSERT_EQ(DrawConstellation(r), 24);
    EXPECT_FALSE(alerts.Has("Constellationsfail"));

    const QImage picture = frmGraphes().img(WindowIndex(CurrentWindow)).Image();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QStringLiteral(LUMAV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(folder + "/WalkerConstellation.png"));

    // Each plane in its own colour, red for the first and darker reds after it (the lines are
    // smoothed, so each colour is looked for within a step of rounding).
    auto has = [&picture](int red, int greenBlue) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                if (std::abs(qRed(c) - red) <= 1 && std::abs(qGreen(c) - greenBlue) <= 1 && qGreen(c) == qBlue(c))
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(has(255, 0));
    EXPECT_TRUE(has(212, 21));  // v = 85: 255 - v/2, v/4
    EXPECT_TRUE(has(170, 42));  // v = 170
}

}  // namespace
