#pragma once
// Placement of one drawing window next to another, and tile and cascade of the visible ones.
#include <string>
#include <vector>

#include "platform/runtime/FixedArray.h"

// The number of placements the history keeps; later placements are no longer recorded.
inline constexpr int kPlacementHistorySize = 1000;

extern double PreviousPlacedWindow;                  // window placed last, 0 at load
extern rt::FixedArray<double, 0, 1000> PlacedWindowHistory;  // entries 1..1000 in order
extern double PlacedWindowCount;                     // placements recorded, at most 1000

struct WindowListRecord {
    double PrimaryKey = 0;
    double SecondaryKey = 0;  // the window's Left
    std::string Tag;          // the window number
};

// Orders the records first..last by primary key, each run of equal primary keys by secondary key,
// and rewrites the list in that order.
void SortWindowList(std::vector<WindowListRecord>& list, int first, int last);
struct SortKeyRecord {
    double Key = 0;
    int Payload = 0;
};
void QuickSortKeys(std::vector<SortKeyRecord>& records, int lo, int hi);

void TileWindows(double keyRow);
void CascadeWindows();

void ResetWindowLayout();
