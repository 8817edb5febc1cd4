#pragma once
// A drawing class that records every call instead of drawing: tests put it into DrawingEngine and
// read back which methods ran, in order, with their numbers and texts. ChangeImageWindowTo keeps
// the current window (a number outside 0..27 becomes 27, also in the caller's variable, as the
// library does); FailOn makes a named method return a failure status, FailOnce only its next call.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "aDll/api/clsLumavDraw.h"

class RecordingDraw : public _clsLumavDraw {
public:
    struct Call {
        std::string method;
        std::vector<double> numbers;
        std::vector<std::string> texts;
        double window = 0;  // current window when the call was made
    };

    std::vector<Call> calls;
    double currentWindow = 0;
    std::string failOn;
    int failuresLeft = -1;  // calls of failOn still to fail; -1: every call
    // Off: the calls are answered but not kept (long runs measured in the benchmarks).
    bool keep = true;

    void FailOn(const std::string& method) {
        failOn = method;
        failuresLeft = -1;
    }
    void FailOnce(const std::string& method) {
        failOn = method;
        failuresLeft = 1;
    }
    // The calls of one method, in order.
    std::vector<Call> Of(const std::string& method) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.method == method) out.push_back(c);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.method);
        return out;
    }

    int A_fast_use_PrinterTurnOff_InitLumavWindow_then_PlotAxes3d_Plot3d_endall(double& e) override { return Rec("A_fast_use_PrinterTurnOff_InitLumavWindow_then_PlotAxes3d_Plot3d_endall", {e}); }
    int DemoPlot(std::int16_t& e) override { return Rec("DemoPlot", {double(e)}); }
    int ReturnSoftwareIssue(std::string& issue, DrawVariant&) override { issue = "LumavDraw 1 0 0"; return Rec("ReturnSoftwareIssue", {}); }
    int ReturnPlotIso(double& a, double& d) override { return Rec("ReturnPlotIso", {a, d}); }
    int LegendXYZ(std::string& x, std::string& y, std::string& z) override { return Rec("LegendXYZ", {}, {x, y, z}); }
    int ReturnCommandStatus(std::string& s, std::string& c) override { return Rec("ReturnCommandStatus", {}, {s, c}); }
    int PlotIsoReturn(double& a, double& d, DrawVariant&) override { return Rec("PlotIsoReturn", {a, d}); }
    int ReturnPlotHidden(double& h) override { return Rec("ReturnPlotHidden", {h}); }
    int ReturnImageShiftSelected(double& n) override { return Rec("ReturnImageShiftSelected", {n}); }
    int PrinterTurnOff(DrawVariant& p) override { return Rec("PrinterTurnOff", {p.ToDouble()}); }
    int endall() override { return Rec("endall", {}); }
    int InitFirstBriFeatures(double& a, double& b, double& c, double& d, double& e, double& f, double& g) override { return Rec("InitFirstBriFeatures", {a, b, c, d, e, f, g}); }
    int InitFirstBriFeaturesOnlyone(double& p, std::int16_t& r) override { return Rec("InitFirstBriFeaturesOnlyone", {p, double(r)}); }
    int Init2DWindow(double& a, double& b, double& c, double& d, std::string& m, double& lx, double& ly) override { return Rec("Init2DWindow", {a, b, c, d, lx, ly}, {m}); }
    int plot2D(double& x, double& y) override { return Rec("plot2D", {x, y}); }
    int Init2D(double& a, double& b, double& c, double& d, std::string& xl, std::string& yl, double& e, std::string& m) override { return Rec("Init2D", {a, b, c, d, e}, {xl, yl, m}); }
    int InitLumavWindow(double& a, double& b, double& c, double& d, double& e, std::string& m, DrawVariant&) override { return Rec("InitLumavWindow", {a, b, c, d, e}, {m}); }
    int PlotSphereTriedres(double& a, double& b, double& c, double& d, double& e, double& f) override { return Rec("PlotSphereTriedres", {a, b, c, d, e, f}); }
    int PlotAxes3d(DrawVariant&, DrawVariant&) override { return Rec("PlotAxes3d", {}); }
    int Police(double& t, std::string& n) override { return Rec("Police", {t}, {n}); }
    int ChangeImageWindowTo(DrawVariant& numero) override {
        double n = numero.ToDouble();
        if (n < 0 || n > 27) {
            n = 27;
            numero.Assign(27);
        }
        currentWindow = std::nearbyint(n);
        return Rec("ChangeImageWindowTo", {n});
    }
    int MasterOpenFile(DrawVariant& c, DrawVariant& s) override { return Rec("MasterOpenFile", {c.ToDouble(), s.ToDouble()}); }
    int ClearImageWindow() override { return Rec("ClearImageWindow", {}); }
    int PositionImageWindow(std::string& a) override { return Rec("PositionImageWindow", {}, {a}); }
    int Atn2deg(double& c, double& s, double& r) override { r = 0; return Rec("Atn2deg", {c, s}); }
    int EulerToAbs(double& x, double& y, double& z, double& p, double& n, double& r, double&, double&, double&) override { return Rec("EulerToAbs", {x, y, z, p, n, r}); }
    int PlotCirconfAxe0xyz(double& a, double& b, double& c, double& d, double& e) override { return Rec("PlotCirconfAxe0xyz", {a, b, c, d, e}); }
    int PlotCirconfAxeZ(double& a, double& b, double& c, double& d, double& e) override { return Rec("PlotCirconfAxeZ", {a, b, c, d, e}); }
    int Text3d(std::string& t) override { return Rec("Text3d", {}, {t}); }
    int Text3dr(double& x, double& y, double& dx, double& dy, std::string& t) override { return Rec("Text3dr", {x, y, dx, dy}, {t}); }
    int PositionWindowBri005(double& t, double& l, double& h, double& w) override { return Rec("PositionWindowBri005", {t, l, h, w}); }
    int Plot3d(double& x, double& y, double& z) override { return Rec("Plot3d", {x, y, z}); }
    int Pointe3d(double& x, double& y, double& z, double& u, double& v, double& w) override { return Rec("Pointe3d", {x, y, z, u, v, w}); }
    int RGBcol(double& r, double& g, double& b) override { return Rec("RGBcol", {r, g, b}); }
    int PointeRGBcol(double& r, double& g, double& b) override { return Rec("PointeRGBcol", {r, g, b}); }
    int LineAttribut(double& c) override { return Rec("LineAttribut", {c}); }
    int PlotMask(double& l, double& r) override { return Rec("PlotMask", {l, r}); }
    int unRGBcol() override { return Rec("unRGBcol", {}); }
    int unPointeRGBcol() override { return Rec("unPointeRGBcol", {}); }
    int Penup(DrawVariant& a, DrawVariant& b) override { return Rec("Penup", {a.ToDouble(), b.ToDouble()}); }
    int unPlotMask() override { return Rec("unPlotMask", {}); }
    int NotHighP(std::int16_t& i) override { return Rec("NotHighP", {double(i)}); }
    int ElementTxtTab(double& k, std::string& e, std::string& f, std::string& r, DrawVariant&) override { return Rec("ElementTxtTab", {k}, {e, f, r}); }
    int ElementTab(double& k, std::string& e, std::string& f, double& v, std::int32_t& row, std::int32_t& nb, std::int32_t& col, std::int32_t& ft, std::string& t, DrawVariant&) override { return Rec("ElementTab", {k, v, double(row), double(nb), double(col), double(ft)}, {e, f, t}); }
    int PlotXY(DrawVariant& x, DrawVariant& y, double& c, DrawVariant& s, std::int32_t& tx, std::int32_t& ty, double& co, std::int32_t& t2, std::int32_t& n2, std::int16_t& lp) override { return Rec("PlotXY", {x.ToDouble(), y.ToDouble(), c, s.ToDouble(), double(tx), double(ty), co, double(t2), double(n2), double(lp)}); }
    int PlotElementTab(std::int32_t& tx, std::int32_t& ty, std::int32_t& t2, std::int32_t& n2, double& co, double& r, double& g, double& b, DrawVariant& s) override { return Rec("PlotElementTab", {double(tx), double(ty), double(t2), double(n2), co, r, g, b, s.ToDouble()}); }
    int ZoomChange(double& i, double& z) override { return Rec("ZoomChange", {i, z}); }
    int ImageWindowsTileCascade(double& s, double& t) override { return Rec("ImageWindowsTileCascade", {s, t}); }
    int TimerSetting(double& w) override { return Rec("TimerSetting", {w}); }

private:
    // The lists are copied only into a kept call: a benchmark's run does not pay for them.
    int Rec(const char* method, std::initializer_list<double> numbers,
            std::initializer_list<std::string_view> texts = {}) {
        if (keep) calls.push_back({method, std::vector<double>(numbers), std::vector<std::string>(texts.begin(), texts.end()),
                                   currentWindow});
        if (failOn.empty() || failOn != method || failuresLeft == 0) return kDrawOk;
        if (failuresLeft > 0) --failuresLeft;
        return kDrawFail;
    }
};
