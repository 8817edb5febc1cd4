#pragma once
// The drawing library's one public class. Most methods validate their arguments, store them in the
// current window's record and call one operation of the 3D or 2D engine; corrected arguments are
// written back into the caller's variables.
#include <string>

#include "aDll/api/clsLumavDraw.h"
#include "aDll/engine3d/ElementTables.h"
#include "platform/runtime/FixedArray.h"

class clsLumavDraw final : public _clsLumavDraw {
public:
    clsLumavDraw();
    ~clsLumavDraw() override;

    int A_fast_use_PrinterTurnOff_InitLumavWindow_then_PlotAxes3d_Plot3d_endall(double& EtendueRadiale) override;
    int DemoPlot(std::int16_t& EtendueRadiale) override;
    int ReturnSoftwareIssue(std::string& Issue, DrawVariant&) override;
    int ReturnPlotIso(double& asdeg, double& declindeg) override;
    int LegendXYZ(std::string& Leg_X, std::string& Leg_Y, std::string& Leg_Z) override;
    int ReturnCommandStatus(std::string& StatusDLL, std::string& CommandDLL) override;
    int PlotIsoReturn(double& asdeg, double& declindeg, DrawVariant&) override;
    int ReturnPlotHidden(double& PlotHidden) override;
    int ReturnImageShiftSelected(double& NumImage) override;
    int PrinterTurnOff(DrawVariant& PrinterOff) override;
    int endall() override;
    int InitFirstBriFeatures(double& AmplificationAxeZ, double& AmplificationPointe, double& BonaxeCubique,
                             double& RayonMini, double& LargeurEch0Mm, double& HauteurEch0Mm,
                             double& TailleEcranCoefficient) override;
    int InitFirstBriFeaturesOnlyone(double& param, std::int16_t& rang) override;
    int Init2DWindow(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe, std::string& MessageToPlot,
                     double& LogX, double& LogY) override;
    int plot2D(double& x, double& Y) override;
    int Init2D(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe, std::string& xLegend,
               std::string& yLegend, double& EchelleOuAllure, std::string& MessageToPlot) override;
    int InitLumavWindow(double& decalageinit, double& AsdDdeg, double& xInclDdeg, double& thetaddeg,
                        double& EtendueRadiale, std::string& MessageToPlot, DrawVariant&) override;
    int PlotSphereTriedres(double& RayonSphere, double& deltax, double& deltay, double& deltaz, double& RayonReference,
                           double& ArcsNumber) override;
    int PlotAxes3d(DrawVariant&, DrawVariant&) override;
    int Police(double& taille, std::string& policename) override;
    int ChangeImageWindowTo(DrawVariant& numero) override;
    int MasterOpenFile(DrawVariant& code, DrawVariant& MasterSkipWindowFirstIn) override;
    int ClearImageWindow() override;
    int PositionImageWindow(std::string& acote) override;
    int Atn2deg(double& C, double& s, double& result) override;
    int EulerToAbs(double& x, double& Y, double& z, double& PrecessionDeg, double& NutationDeg,
                   double& RotationPropreDeg, double& xa, double& ya, double& za) override;
    int PlotCirconfAxe0xyz(double& RayonReference, double& x, double& Y, double& z, double& OrdonneeAxe) override;
    int PlotCirconfAxeZ(double& RayonReference, double& OrdonneeZ, double& xd, double& yd, double& zd) override;
    int Text3d(std::string& text) override;
    int Text3dr(double& x, double& Y, double& xDecalage_mm, double& yDecalage_mm, std::string& text) override;
    int PositionWindowBri005(double& topw, double& leftw, double& heightw, double& widthw) override;
    int Plot3d(double& x, double& Y, double& z) override;
    int Pointe3d(double& x, double& Y, double& z, double& u, double& v, double& w) override;
    int RGBcol(double& red, double& green, double& blue) override;
    int PointeRGBcol(double& redi, double& greeni, double& bluei) override;
    int LineAttribut(double& code) override;
    int PlotMask(double& lignecache, double& rplanet) override;
    int unRGBcol() override;
    int unPointeRGBcol() override;
    int Penup(DrawVariant& numBon2D, DrawVariant& numBon) override;
    int unPlotMask() override;
    int NotHighP(std::int16_t& i) override;
    int ElementTxtTab(double& KeySub, std::string& ElemEntete, std::string& ElemFormat, std::string& ElemResultatTexte,
                      DrawVariant&) override;
    int ElementTab(double& KeySub, std::string& ElemEntete, std::string& ElemFormat, double& ElemResultatDouble,
                   std::int32_t& CurrentRow, std::int32_t& NbCol, std::int32_t& CurrentCol, std::int32_t& FlagText,
                   std::string& ElemResultatTexte, DrawVariant&) override;
    int PlotXY(DrawVariant& x, DrawVariant& Y, double& colori, DrawVariant& Sizemm, std::int32_t& TableColumnX,
               std::int32_t& TableColumnY, double& ClearOff, std::int32_t& TableColumn2NotUsedNow, std::int32_t& numero2D,
               std::int16_t& LastPlot) override;
    int PlotElementTab(std::int32_t& TableColumnX, std::int32_t& TableColumnY, std::int32_t& TableColumn2NotUsedNow,
                       std::int32_t& numero2D, double& ClearOff, double& redl, double& greenl, double& bluel,
                       DrawVariant& Sizemm) override;
    int ZoomChange(double& ImageBonNum, double& zoom) override;
    int ImageWindowsTileCascade(double& SortedByWidthNotTop, double& TilesNotCascade) override;
    int TimerSetting(double& WaitSeconds) override;

    // What the instance keeps: the last font name given to Police and the last texts.
    const std::string& FontName() const { return fontName_; }
    // This client's element tables.
    ElementTables& Tables() { return tables_; }

    // The frame of one 2D element-table plot (2D numbers 0 to 16).
    struct Plot2DTrack {
        double State = 0;
        double Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0, XRange = 0, YRange = 0;
        double SeenXmin = 0, SeenXmax = 0, SeenYmin = 0, SeenYmax = 0;
    };
    const Plot2DTrack& Track(int n) const { return track_[n]; }

private:
    void ClearAndReset(int n);

    std::string fontName_;
    std::string text3d_, text3dr_;
    ElementTables tables_;
    rt::FixedArray<Plot2DTrack, 0, 16> track_{};
    double X_ = 0, Y_ = 0;
    std::int32_t redrawAll_ = 0;
    double plotXYStarted_ = 0;
};

// Instances alive in the process (the server may unload only when none is).
extern long LiveDrawInstances;
// Interval in milliseconds the View form's timer takes when it loads (TimerSetting).
extern double ViewTimerIntervalMs;
// 1 once an element-table plot framed a window (the spreadsheet plot reads it).
extern double ElementPlotFlag;
void ResetElementPlots();
