#include <gtest/gtest.h>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/forms/FrmGraphesLegacy.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"

namespace {

class FrmGraphesLegacyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        forms::SetEndHandler([this](int code) { ends.push_back(code); });
    }
    void TearDown() override {
        forms::SetEndHandler(nullptr);
        ResetProgram();
    }
    std::vector<int> ends;
};

TEST_F(FrmGraphesLegacyTest, QuitterGoesThroughTheOrderlyEnd) {
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    rt::Open("/dev/null", rt::OpenMode::Output, 7);
    f.cmdPause.Click();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(rt::IsOpen(7));  // files closed before the end
}

TEST_F(FrmGraphesLegacyTest, EndMenuEndsOnlyOutsideReadOnlyMode) {
    for (double mode : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(mode);
        ends.clear();
        RunMode = mode;
        frmGraphesLegacy().EnsureLoaded();
        frmGraphesLegacy().QuitFromFileMenu();
        EXPECT_EQ(ends.size(), mode == 0.5 ? 0u : 1u);
    }
}

TEST_F(FrmGraphesLegacyTest, ZoomScrollAndPrinterBox) {
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    f.HScroll1.SetValue(5100);
    EXPECT_EQ(f.Texte3.Text(), "2.718");  // e, rounded as the zoom factors are
    f.HScroll1.SetValue(5000);
    EXPECT_EQ(f.Texte3.Text(), "1");
    f.Check1.SetValue(forms::vbUnchecked);
    EXPECT_EQ(PrinterOffOption, 0);
    f.Text1.DblClick();
    EXPECT_TRUE(f.Frame1.Visible());
    f.Text1.DblClick();
    EXPECT_FALSE(f.Frame1.Visible());
}

TEST(ResizeCursorTest, ZonesOfABox) {
    struct Case {
        double x, y;
        int pointer;
    };
    // Box 0..1000 x 0..1000: 5 % margins, widened to 15 % once in a zone.
    for (const Case& c : {Case{500, 500, 0}, Case{20, 20, 8}, Case{980, 980, 8}, Case{20, 980, 6}, Case{980, 20, 6},
                          Case{20, 500, 9}, Case{500, 990, 7}, Case{20, 120, 8}, Case{120, 500, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ResizeCursor(c.x, c.y, 0, 0, 1000, 1000), c.pointer);
    }
}

}  // namespace
