#include "aDll/api/ImageWindows.h"

#include <cmath>

#include "platform/runtime/IntegerRange.h"

rt::FixedArray<ImageWindowRecord, 0, kLastImageWindow> ImageWindowRecords;
double CurrentWindow = 0;
DrawVariant MasterOpenCode;
double SkipViewWindow = 0;
std::string DllStatus;
std::string DllCommand;
rt::FixedArray<std::string, 1, 3> AxisLegends;
short NotHighPMode = 0;
double LastPrinterOff = 1;
double RayonMiniFirst = 0;
double SavedLignecache = 0;
double SuppressViewForm = 0;
rt::FixedArray<double, 1, 2> ViewAnglesRad;

// A number no window has (beyond an int, not a number) gives an index no window array holds.
int WindowIndex(double window) { return rt::IntegerIfInRange<int>(std::nearbyint(window)).value_or(-1); }

ImageWindowRecord& CurrentRecord() { return ImageWindowRecords[WindowIndex(CurrentWindow)]; }

void ResetImageWindows() {
    for (auto& r : ImageWindowRecords) {
        r = ImageWindowRecord{};
        // A window prints only once the client asks for it: printing every window by default
        // would put all of them on one document.
        r.PrinterOff = 1;
    }
    CurrentWindow = 0;
    MasterOpenCode = DrawVariant();
    SkipViewWindow = 0;
    DllStatus.clear();
    DllCommand.clear();
    for (auto& l : AxisLegends) l.clear();
    NotHighPMode = 0;
    LastPrinterOff = 1;
    RayonMiniFirst = 0;
    SavedLignecache = 0;
    SuppressViewForm = 0;
    ViewAnglesRad.Fill(0);
}
