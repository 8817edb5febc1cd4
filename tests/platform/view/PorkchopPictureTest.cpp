// The porkchop planner window after a run of its three legs, as the view renders it: the nine
// contour panels drawn by the level-line routine from synthetic grids (the Lambert grids are the
// transfer tests' business), pictured in <build>/screenshots/FrmPorkchop-run.png.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "platform/runtime/Numbers.h"
#include "platform/view/QtView.h"

namespace {

// Grids shaped like a launch window: a bowl around the best departure and duration.
class BowlGrids : public PorkchopGridRoutines {
public:
    // Both overrides ignore the names and tolerances they are given and fill the grids with the
    // same bowl, so a run's panels depend only on its start, counts and step.
    void ComputePorkchop(const std::string&, std::string&, std::string&, const double& start, const double& nA,
                         const double& nB, rt::DynArray<double>& d1, rt::DynArray<double>& d2,
                         rt::DynArray2<double>& g1, rt::DynArray2<double>& g2, rt::DynArray2<double>& g3,
                         const double& step, const double& shortest, const double&, const double&, double& last,
                         std::string& selector, const std::string&) override {
        Fill(start, nA, nB, step, shortest, d1, d2, g1, g2, g3);
        // `last` is the start of the nA-th step, without the 366-day offset the dates carry; start
        // 0, nA 5, step 10 gives 40.
        last = start + (nA - 1) * step;
        selector.clear();
    }
    void ScanGoReturnDates(const std::string&, const std::string&, const std::string&, const double& start,
                           const double& nA, const double& nB, rt::DynArray<double>& d1, rt::DynArray<double>& d2,
                           rt::DynArray2<double>& g1, rt::DynArray2<double>& g2, rt::DynArray2<double>& g3,
                           const double&, const double&, const double&, const double& step, const double&,
                           const double&) override {
        // The scan has no shortest-duration argument of its own here, so a fixed 300 sets the
        // offset of its arrival dates.
        Fill(start, nA, nB, step, 300, d1, d2, g1, g2, g3);
    }

private:
    static void Fill(double start, double nA, double nB, double step, double shortest, rt::DynArray<double>& d1,
                     rt::DynArray<double>& d2, rt::DynArray2<double>& g1, rt::DynArray2<double>& g2,
                     rt::DynArray2<double>& g3) {
        // `r` departures by `s` arrivals: each departure i can meet nB arrivals, columns i through
        // i+nB-1, so nA 20 and nB 10 give r 20 and s 29.
        const long r = rt::CLng(nA), s = rt::CLng(nA + nB - 1);
        // Both arrays are indexed from 1.
        for (long i = 1; i <= r; ++i) d1(i) = start + 366 + (i - 1) * step;
        for (long j = 1; j <= s; ++j) d2(j) = start + 366 + shortest + (j - 1) * step;
        for (long i = 1; i <= r; ++i)
            for (long j = 1; j <= s; ++j) {
                // The bowl's floor lies where u and v are 0: with r 20 and nB 10, at i 8 and j 13,
                // where g1 is 3000 and g2 is 2570.
                const double u = (i - 0.4 * r) / r, v = (j - i - 0.5 * nB) / nB;
                // The cross term is small against the squares (2000² < 4·9000·6000), so g1 rises
                // away from its floor in every direction and its contours close.
                g1(i, j) = 3000 + 9000 * u * u + 6000 * v * v + 2000 * u * v;
                g2(i, j) = 2500 + 7000 * (u - 0.1) * (u - 0.1) + 8000 * v * v;
                g3(i, j) = g1(i, j) + g2(i, j);
            }
    }
};

TEST(PorkchopPicture, ARunOfTheThreeLegsDrawsTheNinePanels) {
    ResetProgram();
    BowlGrids grids;
    // Installed before the window is shown and removed before `grids` leaves scope.
    InstallPorkchopGrids(&grids);
    view::QtView view;
    FrmPorkchopForm& p = FrmPorkchop();
    p.Show();
    p.Check3.SetValue(forms::vbChecked);
    p.Check4.SetValue(forms::vbChecked);
    p.Option2(10).SetValue(true);
    p.Option2(4).SetValue(true);
    // Every panel holds a map: far more than its back colour.
    for (int n = 0; n <= 8; ++n) {
        const QImage& image = p.pic1(n).Image();
        ASSERT_FALSE(image.isNull()) << n;
        // The bottom-right pixel is taken as the back colour.
        const QRgb back = image.pixel(image.width() - 1, image.height() - 1);
        int drawn = 0;
        // Every second pixel each way: a 400 by 300 panel gives 30000 samples and must differ from
        // the back in more than 600.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) drawn += image.pixel(x, y) != back;
        EXPECT_GT(drawn, image.width() * image.height() / 200) << "panel " << n;
    }
    QWidget* window = view.WindowOf(p);
    ASSERT_NE(window, nullptr);
    const QString folder = QStringLiteral(LUMAV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(window->grab().toImage().save(folder + "/FrmPorkchop-run.png"));
    InstallPorkchopGrids(nullptr);
    // Processing events afterwards lets the view finish with the windows the reset removed.
    forms::ResetForms();
    QApplication::processEvents();
}

}  // namespace
