/*
 * PlaceImageWindow moves the current drawing window by a keyword or by explicit twip coordinates,
 * then refits the form to its pictures. It records the placement in PreviousPlacedWindow and in a
 * bounded history, which the shifted placement reads back. TileWindows and CascadeWindows lay out
 * every visible window in an order built by VisibleWindows. That order comes from one geometric
 * key with Left as the tiebreak, sorted through SortWindowList and the stack-based QuickSortKeys.
 * ResetWindowLayout clears the placement state.
 */
#include "aDll/engine3d/WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Engine3d.h"
#include "shared/LocaleNumbers.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

double PreviousPlacedWindow = 0;
rt::FixedArray<double, 0, 1000> PlacedWindowHistory;
double PlacedWindowCount = 0;

namespace {
constexpr int kWindowCount = 28;

// Both sides go through TrimUcase, so keywords match whatever their case or surrounding blanks.
bool IsKeyword(const std::string& key, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (key == TrimUcase(w)) return true;
    return false;
}

// The reference of "below, shifted": the window placed last, else the last recorded one, else the
// magnifier window.
int ShiftedReference(int n) {
    // When a non-zero window is placed again right after itself, it is its own reference and moves
    // 600 twips further each time.
    if (n != 0 && PreviousPlacedWindow != 0) return static_cast<int>(PreviousPlacedWindow);
    // History entries are 1-based, so last is the newest recorded one.
    const int last = static_cast<int>(std::min<double>(PlacedWindowCount, kPlacementHistorySize));
    if (last >= 1 && PlacedWindowHistory(last) != 0) return static_cast<int>(PlacedWindowHistory(last));
    return kZoomWindow;
}

bool ValidWindow(int n) { return n >= 0 && n < kWindowCount; }
}  // namespace

void PlaceImageWindow(const std::string& keyword) {
    // Windows outside 0..27 are ignored.
    const int n = static_cast<int>(CurrentWindow);
    if (!ValidWindow(n)) return;
    FrmGraphesForm& g = frmGraphes();
    const std::string key = TrimUcase(keyword);
    auto pic = [&](int k) -> forms::PictureBox& { return g.img(k); };
    QuietStep([&] {
        // The relative keywords use window n-1 and leave window 0 where it is. "near" puts the
        // window right of n-1 at the same top; "below" puts it one width left of n-1 and just
        // under it; "under" puts it straight under n-1.
        if (IsKeyword(key, {"à côté", "a cote", "e", "near"})) {
            if (n != 0) pic(n).Move(pic(n - 1).Left() + pic(n - 1).Width(), pic(n - 1).Top());
        } else if (IsKeyword(key, {"en bas", "a", "below"})) {
            if (n != 0) pic(n).Move(pic(n - 1).Left() - pic(n - 1).Width(), pic(n - 1).Top() + pic(n - 1).Height());
        } else if (IsKeyword(key, {"en dessous", "d", "under"})) {
            if (n != 0) pic(n).Move(pic(n - 1).Left(), pic(n - 1).Top() + pic(n - 1).Height());
        } else if (IsKeyword(key, {"en dessous decale", "de", "BelowNearPrevious"})) {
            // The window goes 600 twips right and 600 twips down from the reference window.
            const int r = ShiftedReference(n);
            if (ValidWindow(r)) pic(n).Move(pic(r).Left() + 600, pic(r).Top() + 600);
        } else if (IsKeyword(key, {"Proche precedent", "pp", "NearPrevious"})) {
            const int p = static_cast<int>(PreviousPlacedWindow);
            if (ValidWindow(p)) pic(n).Move(pic(p).Left() + pic(p).Width(), pic(p).Top());
        } else {
            // "left,top" or "left top" in twips; a text with neither sets the top alone.
            std::size_t cut = keyword.find(',');
            if (cut == std::string::npos) cut = keyword.find(' ');
            if (cut == std::string::npos) {
                // For example, "1200,300" moves the window to left 1200 and top 300.
                pic(n).SetTop(ValText(keyword));
            } else {
                const double left = ValText(keyword.substr(0, cut));
                const double top = ValText(keyword.substr(cut + 1));
                pic(n).Move(left, top);
            }
        }
    });
    g.FitToPictures();
    // Every call, window 0 included, becomes the previous window; only non-zero windows enter the
    // history.
    PreviousPlacedWindow = n;
    // The history is bounded: once full, later placements are not recorded.
    if (n != 0 && PlacedWindowCount < kPlacementHistorySize) {
        PlacedWindowCount += 1;
        PlacedWindowHistory(static_cast<long>(PlacedWindowCount)) = n;
    }
}

// Hoare-style quicksort on the inclusive range lo..hi without recursion: each partition pushes its
// right part on the stack and continues with the left part in place.
void QuickSortKeys(std::vector<SortKeyRecord>& r, int lo, int hi) {
    if (hi <= lo) return;
    std::vector<std::pair<int, int>> stack{{lo, hi}};
    while (!stack.empty()) {
        auto [L, H] = stack.back();
        stack.pop_back();
        while (L < H) {
            int i = L, j = H;
            // The pivot is the middle key. After the partition, keys in L..j are at most the pivot
            // and keys in i..H are at least the pivot.
            const double pivot = r[static_cast<std::size_t>((L + H) / 2)].Key;
            do {
                while (r[i].Key < pivot) ++i;
                while (r[j].Key > pivot) --j;
                if (i <= j) {
                    // Records with equal keys are not swapped, since swapping them would not
                    // change the key order.
                    if (i < j && r[i].Key != r[j].Key) std::swap(r[i], r[j]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // A right part made of two equal keys is already in order and is not pushed.
            if (i < H && !(H - i == 1 && r[i].Key == r[H].Key)) stack.emplace_back(i, H);
            H = j;
        }
    }
}

void SortWindowList(std::vector<WindowListRecord>& list, int first, int last) {
    if (last <= first) return;
    std::vector<SortKeyRecord> work;
    // Payload holds the record's index in list, so the full records are copied only once, at the
    // end.
    for (int k = first; k <= last; ++k) work.push_back({list[k].PrimaryKey, k});
    const int hi = static_cast<int>(work.size()) - 1;
    QuickSortKeys(work, 0, hi);
    // Runs of equal primary key are sorted again by SecondaryKey. Example: primary keys 5, 3, 5
    // sort to 3, 5, 5; at k 2 the run at positions 1..2 is re-sorted by Left and k jumps to 4,
    // past the end.
    int k = 1;
    while (k <= hi) {
        const double key = list[work[k - 1].Payload].PrimaryKey;
        int end = k - 1;
        while (end + 1 <= hi && list[work[end + 1].Payload].PrimaryKey == key) ++end;
        if (end > k - 1) {
            for (int m = k - 1; m <= end; ++m) work[m].Key = list[work[m].Payload].SecondaryKey;
            QuickSortKeys(work, k - 1, end);
            k = end + 2;
        } else {
            ++k;
        }
    }
    std::vector<WindowListRecord> sorted;
    for (const SortKeyRecord& w : work) sorted.push_back(list[w.Payload]);
    // The sorted records overwrite positions first..last of list.
    std::copy(sorted.begin(), sorted.end(), list.begin() + first);
}

namespace {
// The visible windows in window-number order with the chosen key. Rows: 0 Top, 1 Left, 2 the height
// key, 3 Width; any other row gives every window the same key, so the order is by Left alone.
// Hidden windows are not read at all.
std::vector<WindowListRecord> VisibleWindows(int keyRow, bool reciprocalHeight) {
    FrmGraphesForm& g = frmGraphes();
    std::vector<WindowListRecord> list;
    for (int n = 0; n < kWindowCount; ++n) {
        forms::PictureBox& p = g.img(n);
        if (!p.Visible()) continue;
        double key = 0;
        switch (keyRow) {
            case 0: key = p.Top(); break;
            case 1: key = p.Left(); break;
            case 2:
                // A window of no height counts as the shortest of all.
                key = reciprocalHeight ? (p.Height() != 0 ? 1.0 / p.Height() : std::numeric_limits<double>::infinity())
                                       : p.Height();
                break;
            case 3: key = p.Width(); break;
            default: break;
        }
        // The secondary key is Left, and the tag is the window number, which the layouts read back
        // with std::stoi.
        list.push_back({key, p.Left(), std::to_string(n)});
    }
    if (list.size() >= 2) SortWindowList(list, 0, static_cast<int>(list.size()) - 1);
    return list;
}

int KeyRowOf(double keyRow) {
    // Values outside 0..3, or not finite, give -1, the row that orders by Left alone; other values
    // round, so 2.4 gives row 2.
    if (!std::isfinite(keyRow) || keyRow < 0 || keyRow > 3) return -1;
    return static_cast<int>(std::lround(keyRow));
}
}  // namespace

void TileWindows(double keyRow) {
    const int row = KeyRowOf(keyRow);
    std::vector<WindowListRecord> list = VisibleWindows(row, true);
    // Row 2 keys are reciprocal heights, so ascending order puts the tallest first and the
    // reversal tiles the shortest first. Heights 100, 200 and 0 give keys 0.01, 0.005 and
    // infinity, so the tiled order is 0, 100, 200.
    if (row == 2) std::reverse(list.begin(), list.end());
    if (list.empty()) return;
    FrmGraphesForm& g = frmGraphes();
    const double formWidth = g.Width();
    forms::PictureBox* prev = &g.img(std::stoi(list[0].Tag));
    forms::PictureBox* rowFirst = prev;
    prev->Move(100, FrmGraphesForm::kPicturesTop);
    double remaining = formWidth - prev->Width();
    for (std::size_t k = 1; k < list.size(); ++k) {
        forms::PictureBox& w = g.img(std::stoi(list[k].Tag));
        // A window joins the current row when it fits, or when at least a quarter of the row's
        // first width is still free. Example: form 10000 and widths 4000: the second window leaves
        // 2000, the third still joins (1000 ≤ 2000) and leaves -2000, and the fourth starts a new
        // row.
        if (remaining - w.Width() > 0 ||
            !(static_cast<float>(rowFirst->Width() / 4) > static_cast<float>(remaining))) {
            w.Move(prev->Left() + prev->Width(), prev->Top());
            remaining -= w.Width();
        } else {
            // A new row starts under the row's first window and uses that window's height only.
            w.Move(rowFirst->Left(), rowFirst->Top() + rowFirst->Height());
            remaining = formWidth - w.Width();
            rowFirst = &w;
        }
        prev = &w;
    }
}

void CascadeWindows() {
    // The cascade order is by Top, then by Left.
    std::vector<WindowListRecord> list = VisibleWindows(0, false);
    if (list.empty()) return;
    FrmGraphesForm& g = frmGraphes();
    forms::PictureBox* prev = &g.img(std::stoi(list[0].Tag));
    forms::PictureBox* groupFirst = prev;
    prev->Move(200, FrmGraphesForm::kPicturesTop);
    // ZOrder(0) is applied to the first window and to the shifted ones, but not to a window that
    // opens a later group.
    prev->ZOrder(0);
    int steps = 0;
    for (std::size_t k = 1; k < list.size(); ++k) {
        forms::PictureBox& w = g.img(std::stoi(list[k].Tag));
        ++steps;
        // Each group holds its first window and 16 shifted ones, each 600 twips down and right;
        // the 17th step opens a new group under the group's first window.
        if (steps < 17) {
            w.Move(prev->Left() + 600, prev->Top() + 600);
            w.ZOrder(0);
        } else {
            w.Move(groupFirst->Left(), groupFirst->Top() + groupFirst->Height());
            steps = 0;
            groupFirst = &w;
        }
        prev = &w;
    }
}

void TileOrCascade(double mode, double sortKey) {
    // Mode 1 tiles using sortKey; any other mode cascades and ignores sortKey.
    if (mode == 1)
        TileWindows(sortKey);
    else
        CascadeWindows();
}

void ResetWindowLayout() {
    PreviousPlacedWindow = 0;
    PlacedWindowHistory.Fill(0);
    PlacedWindowCount = 0;
}
