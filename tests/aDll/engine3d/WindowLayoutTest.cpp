/*
 * Tests how the graphics form places, tiles and cascades its image windows. Before each test the
 * fixture hides all 28 picture boxes, so only the windows a test shows take part. Show makes a
 * window visible and moves it, and ExpectAt checks where it ends up. Placement tests set
 * CurrentWindow, call PlaceImageWindow, then read PreviousPlacedWindow, PlacedWindowCount and the
 * placement history. Layout tests call TileOrCascade, with 1 to tile and 0 to cascade, and compare
 * the results against kTop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/WindowLayout.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {
// Tiles and cascades start below the build stamp of the window.
constexpr double kTop = FrmGraphesForm::kPicturesTop;

class WindowLayout : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        // Hiding windows 0 to 27 keeps any window left visible by another test out of the tiles
        // and cascades.
        for (int n = 0; n <= 27; ++n) frmGraphes().img(n).SetVisible(false);
    }
    forms::PictureBox& Pic(int n) { return frmGraphes().img(n); }
    void Show(int n, double left, double top, double width, double height) {
        Pic(n).SetVisible(true);
        Pic(n).Move(left, top, width, height);
    }
    void ExpectAt(int n, double left, double top) {
        EXPECT_EQ(Pic(n).Left(), left) << "window " << n;
        EXPECT_EQ(Pic(n).Top(), top) << "window " << n;
    }
};

TEST_F(WindowLayout, PlacementKeywordsAndPositionTexts) {
    struct Case { const char* keyword; double left, top; };
    const Case cases[] = {
        {"near", 4000, 2000},       {" NEAR ", 4000, 2000},   {"  e ", 4000, 2000},     {"à côté", 4000, 2000},
        {"below", -2000, 3500},     {"a", -2000, 3500},       {"en bas", -2000, 3500},  {"under", 1000, 3500},
        {"D", 1000, 3500},          {"en dessous", 1000, 3500}, {"1200, 300", 1200, 300}, {"1200 300", 1200, 300},
    };
    // The reference is window 2, which is numbered just below the current window 3. It sits at
    // 1000,2000 and is 3000 by 1500, so "near" gives 1000+3000=4000, "below" gives 1000-3000=-2000
    // with top 2000+1500=3500, and "under" keeps left 1000.
    for (const Case& c : cases) {
        // The reset clears the count, so each keyword leaves exactly one placement recorded.
        ResetEngine3d();
        Show(2, 1000, 2000, 3000, 1500);
        Show(3, 7, 7, 500, 500);
        CurrentWindow = 3;
        PlaceImageWindow(c.keyword);
        ExpectAt(3, c.left, c.top);
        EXPECT_EQ(PreviousPlacedWindow, 3) << c.keyword;
        EXPECT_EQ(PlacedWindowCount, 1) << c.keyword;
    }
}

TEST_F(WindowLayout, PlacementAfterThePreviousAndTheShiftedReference) {
    Show(10, 2520, 720, 2004, 1692);
    Show(0, 300, 400, 1000, 1000);
    Show(5, 5000, 6000, 1500, 800);
    // Window 0 beside "window -1": nothing moves, but 0 becomes the previous window.
    CurrentWindow = 0;
    PlaceImageWindow("near");
    ExpectAt(0, 300, 400);
    EXPECT_EQ(PreviousPlacedWindow, 0);
    EXPECT_EQ(PlacedWindowCount, 0);
    // No previous, empty history: 600 right and down from the magnifier window.
    PlaceImageWindow("de");
    ExpectAt(0, 3120, 1320);
    CurrentWindow = 5;
    PlaceImageWindow("5000,6000");
    CurrentWindow = 7;
    Show(7, 0, 0, 100, 100);
    // The previous placed window is 5, at 5000,6000 and 1500 wide, so window 7 lands at 6500,6000.
    PlaceImageWindow("NearPrevious");
    ExpectAt(7, 6500, 6000);
    PlaceImageWindow("BelowNearPrevious");  // the previous is now 7 itself
    ExpectAt(7, 7100, 6600);
}

TEST_F(WindowLayout, PlacementHistoryStopsAtItsSizeAndStillServesTheShiftedReference) {
    Show(4, 1000, 1000, 500, 500);
    Show(0, 0, 0, 500, 500);
    CurrentWindow = 4;
    // Placing the same window more times than the history holds shows that the count stops at the
    // size and the last slot holds window 4.
    for (int k = 0; k < kPlacementHistorySize + 5; ++k) PlaceImageWindow("1000,1000");
    EXPECT_EQ(PlacedWindowCount, kPlacementHistorySize);
    EXPECT_EQ(PlacedWindowHistory(kPlacementHistorySize), 4);
    CurrentWindow = 0;
    PlaceImageWindow("near");  // previous becomes 0, so "de" consults the history
    PlaceImageWindow("de");
    // With the history in use, the reference is window 4 at 1000,1000, plus 600 each way.
    ExpectAt(0, 1600, 1600);
}

TEST_F(WindowLayout, TileByHeightShortestFirstAndRowsWrap) {
    frmGraphes().SetWidth(20085);  // the rows wrap at the design width
    Show(1, 900, 0, 8000, 1000);
    Show(2, 800, 0, 8000, 2000);
    Show(3, 700, 0, 8000, 1500);
    Show(4, 600, 0, 8000, 3000);
    Show(6, 50, 50, 300, 0);  // hidden below; a hidden window of no height is not read
    Pic(6).SetVisible(false);
    // Key row 2 orders the windows by height.
    TileOrCascade(1, 2);
    // Order 1 (1000), 3 (1500), 2 (2000), 4 (3000).
    ExpectAt(1, 100, kTop);
    ExpectAt(3, 8100, kTop);  // remaining 12085 - 8000 > 0
    ExpectAt(2, 16100, kTop);  // remaining 4085 is above a quarter of 8000: joins the row past the edge
    ExpectAt(4, 100, kTop + 1000);  // the row ended: under the row's first window
    ExpectAt(6, 50, 50);
}

TEST_F(WindowLayout, TileKeyRowsAndTies) {
    struct Case { double keyRow; std::vector<int> order; };
    // Windows: 1 Top 300 Left 500 Width 200; 2 Top 100 Left 900 Width 100; 3 Top 300 Left 100 Width 200.
    const Case cases[] = {{0, {2, 3, 1}}, {1, {3, 1, 2}}, {3, {2, 3, 1}}, {5, {3, 1, 2}}, {9, {3, 1, 2}}, {-1, {3, 1, 2}}};
    for (const Case& c : cases) {
        Show(1, 500, 300, 200, 100);
        Show(2, 900, 100, 100, 100);
        Show(3, 100, 300, 200, 100);
        TileOrCascade(1, c.keyRow);
        // The widths add up to 500, so each tile follows the last on the top row.
        double left = 100;
        for (int n : c.order) {
            ExpectAt(n, left, kTop);
            left += Pic(n).Width();
        }
    }
    // Equal heights under key row 2: rightmost first.
    Show(1, 500, 0, 200, 100);
    Show(2, 900, 0, 200, 100);
    Show(3, 100, 0, 200, 100);
    TileOrCascade(1, 2);
    ExpectAt(2, 100, kTop);
    ExpectAt(1, 300, kTop);
    ExpectAt(3, 500, kTop);
}

TEST_F(WindowLayout, NothingVisibleMovesNothingAndOneWindowGoesToItsCorner) {
    TileOrCascade(1, 0);
    TileOrCascade(0, 0);
    Show(8, 4000, 4000, 1000, 1000);
    TileOrCascade(1, 0);
    ExpectAt(8, 100, kTop);
    // A single window goes to 100 when tiled and to 200 when cascaded.
    TileOrCascade(0, 7);
    ExpectAt(8, 200, kTop);
}

TEST_F(WindowLayout, CascadeOf28WindowsMakesGroupsOf17) {
    // Heights grow with n, so key row 2 keeps the windows in number order.
    for (int n = 0; n <= 27; ++n) Show(n, 0, 10.0 * n, 2000, 1000 + n);
    TileOrCascade(0, 2);
    // Each cascade step moves 600 right and 600 down from 200,kTop.
    for (int n = 0; n <= 16; ++n) ExpectAt(n, 200 + 600.0 * n, kTop + 600.0 * n);
    ExpectAt(17, 200, kTop + 1000);  // under window 0, which is 1000 high
    for (int n = 18; n <= 27; ++n) ExpectAt(n, 200 + 600.0 * (n - 17), kTop + 1000 + 600.0 * (n - 17));
}

TEST_F(WindowLayout, QuickSortOrdersKeysAndSortWindowListBreaksTiesByLeft) {
    std::vector<SortKeyRecord> r;
    const double keys[] = {5, 3, 9, 3, 1, 7, 3, 0, 8, 2};
    for (int k = 0; k < 10; ++k) r.push_back({keys[k], k});
    QuickSortKeys(r, 0, 9);
    for (int k = 1; k < 10; ++k) EXPECT_LE(r[k - 1].Key, r[k].Key);
    // Equal first fields are ordered by the second field: c (10), d (30), a (50).
    std::vector<WindowListRecord> list = {{2, 50, "a"}, {1, 9, "b"}, {2, 10, "c"}, {2, 30, "d"}, {0, 0, "e"}};
    SortWindowList(list, 0, 4);
    std::string order;
    for (const auto& w : list) order += w.Tag;
    EXPECT_EQ(order, "ebcda");
}

}  // namespace
