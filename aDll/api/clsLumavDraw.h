/*
 * Declares the abstract interface that the drawing class implements and that clients call through,
 * together with the identity strings it is registered under, the two status values and the KeySub
 * codes of the table methods. _clsLumavDraw has only pure virtual methods and a virtual
 * destructor, so a client holds a pointer or reference to this type and never to a concrete class.
 * Because each argument is a non-const reference, a caller must pass a named variable even for a
 * pure input. The ElementKey codes go as KeySub to ElementTab and ElementTxtTab, and the engine's
 * ElementTables class interprets them.
 */
#pragma once
// The interface of the drawing library's one public class, clsLumavDraw, as the program binds to it.
// Methods keep the interface order; every parameter is passed by reference (a method may write a
// corrected value back into the caller's variable) and every method returns a status, 0 for
// success and a negative failure code otherwise (Atn2deg gives its angle through its last argument).
#include <cstdint>
#include <string>

#include "aDll/api/DrawVariant.h"

// Identity of the class and of its interface in the class server.
inline constexpr const char* kClsLumavDrawClsid = "{8FF9689A-DCE2-4674-B6FA-97B0F3055C26}";
// The interface id is a separate identity from the class id above: one names the object, the other
// the method table declared below, and the two must not be swapped.
inline constexpr const char* kClsLumavDrawIid = "{2826E221-CD35-4638-95A2-DBB02D6FA877}";
inline constexpr const char* kLumavDrawTypeLibId = "{BB8DC28E-6168-47F5-AF51-EF46601DDDDD}";
inline constexpr const char* kClsLumavDrawProgId = "LumavDrawDLL.clsLumavDraw";

// Status values of the interface.
inline constexpr int kDrawOk = 0;
// 0x80004005 is above INT_MAX, so the cast yields a negative int (modular since C++20 and on
// two's-complement targets). That keeps this failure status inside the rule that failures are
// negative.
inline constexpr int kDrawFail = static_cast<int>(0x80004005u);  // unspecified failure

// The KeySub of ElementTab (the numeric table); ElementTxtTab reads the first three alike.
namespace ElementKey {
// KeySub is a double compared with == in ElementTables, so a caller must pass exactly these
// values. In the numeric table, a header after the 90th overwrites column 90, because the header
// count stops at 90.
inline constexpr double Header = 1;     // a header cell
// Values past the 90th in one row likewise land in column 90. Any key outside this list, such as 2
// or 0.5, matches no branch of the numeric table, and the text table only appends a tab for it.
inline constexpr double Value = 0;      // a value cell
// The row counter then advances, and after row 60000 it goes back to 1, so the oldest stored row
// is overwritten first.
inline constexpr double EndOfRow = -1;  // ends the row and returns its line
// This key passes every branch of the numeric table and only runs the final report. It is the way
// to read CurrentRow, NbCol and CurrentCol without changing anything.
inline constexpr double Report = -2;    // reports the row and column counts only
// This key also hands back any unfinished line in ElemEntete. Stored headers and values are not
// erased; they are overwritten as new ones arrive, starting again at column 1 and row 1.
inline constexpr double NewTable = -3;  // forgets headers and rows
// This key keeps the header count, so new values line up under the existing headers.
inline constexpr double NewRows = -4;   // starts the rows again under the same headers
}  // namespace ElementKey

// Implementations must override every method. The virtual destructor lets a client destroy the
// object through this interface type.
class _clsLumavDraw {
public:
    virtual ~_clsLumavDraw() = default;

    virtual int A_fast_use_PrinterTurnOff_InitLumavWindow_then_PlotAxes3d_Plot3d_endall(double& EtendueRadiale) = 0;
    virtual int DemoPlot(std::int16_t& EtendueRadiale) = 0;
    virtual int ReturnSoftwareIssue(std::string& Issue, DrawVariant& Warning_Take_care_To_set_the_Strings_length_before) = 0;
    virtual int ReturnPlotIso(double& asdeg, double& declindeg) = 0;
    virtual int LegendXYZ(std::string& Leg_X, std::string& Leg_Y, std::string& Leg_Z) = 0;
    virtual int ReturnCommandStatus(std::string& StatusDLL, std::string& CommandDLL) = 0;
    virtual int PlotIsoReturn(double& asdeg, double& declindeg, DrawVariant& ForCompatibilityOnly_Please_use_ReturnPlotIso) = 0;
    virtual int ReturnPlotHidden(double& PlotHidden) = 0;
    virtual int ReturnImageShiftSelected(double& NumImage) = 0;
    virtual int PrinterTurnOff(DrawVariant& PrinterOff) = 0;
    virtual int endall() = 0;
    virtual int InitFirstBriFeatures(double& AmplificationAxeZ, double& AmplificationPointe, double& BonaxeCubique,
                                     double& RayonMini, double& LargeurEch0Mm, double& HauteurEch0Mm,
                                     double& TailleEcranCoefficient) = 0;
    virtual int InitFirstBriFeaturesOnlyone(double& param, std::int16_t& rang) = 0;
    virtual int Init2DWindow(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe,
                             std::string& MessageToPlot, double& LogX, double& LogY) = 0;
    virtual int plot2D(double& x, double& Y) = 0;
    virtual int Init2D(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe, std::string& xLegend,
                       std::string& yLegend, double& EchelleOuAllure, std::string& MessageToPlot) = 0;
    virtual int InitLumavWindow(double& decalageinit, double& AsdDdeg, double& xInclDdeg, double& thetaddeg,
                                double& EtendueRadiale, std::string& MessageToPlot,
                                DrawVariant& ForCompatibilityOnly_Ech_is_No_more_used) = 0;
    virtual int PlotSphereTriedres(double& RayonSphere, double& deltax, double& deltay, double& deltaz,
                                   double& RayonReference, double& ArcsNumber) = 0;
    virtual int PlotAxes3d(DrawVariant& ForCompatibilityOnly_Rmin_No_more_needed,
                           DrawVariant& ForCompatibilityOnly_Rmax_No_more_needed) = 0;
    virtual int Police(double& taille, std::string& policename) = 0;
    virtual int ChangeImageWindowTo(DrawVariant& numero) = 0;
    virtual int MasterOpenFile(DrawVariant& code, DrawVariant& MasterSkipWindowFirstIn) = 0;
    virtual int ClearImageWindow() = 0;
    virtual int PositionImageWindow(std::string& acote) = 0;
    virtual int Atn2deg(double& C, double& s, double& result) = 0;
    virtual int EulerToAbs(double& x, double& Y, double& z, double& PrecessionDeg, double& NutationDeg,
                           double& RotationPropreDeg, double& xa, double& ya, double& za) = 0;
    virtual int PlotCirconfAxe0xyz(double& RayonReference, double& x, double& Y, double& z, double& OrdonneeAxe) = 0;
    virtual int PlotCirconfAxeZ(double& RayonReference, double& OrdonneeZ, double& xd, double& yd, double& zd) = 0;
    virtual int Text3d(std::string& text) = 0;
    virtual int Text3dr(double& x, double& Y, double& xDecalage_mm, double& yDecalage_mm, std::string& text) = 0;
    virtual int PositionWindowBri005(double& topw, double& leftw, double& heightw, double& widthw) = 0;
    virtual int Plot3d(double& x, double& Y, double& z) = 0;
    virtual int Pointe3d(double& x, double& Y, double& z, double& u, double& v, double& w) = 0;
    virtual int RGBcol(double& red, double& green, double& blue) = 0;
    virtual int PointeRGBcol(double& redi, double& greeni, double& bluei) = 0;
    virtual int LineAttribut(double& code) = 0;
    virtual int PlotMask(double& lignecache, double& rplanet) = 0;
    virtual int unRGBcol() = 0;
    virtual int unPointeRGBcol() = 0;
    virtual int Penup(DrawVariant& numBon2D, DrawVariant& numBon) = 0;
    virtual int unPlotMask() = 0;
    virtual int NotHighP(std::int16_t& i) = 0;
    virtual int ElementTxtTab(double& KeySub, std::string& ElemEntete, std::string& ElemFormat,
                              std::string& ElemResultatTexte,
                              DrawVariant& Warning_Take_care_to_set_the_strings_length_ElemEntete_before_calling_the_buffer) = 0;
    // The three 32-bit counters come back on every call holding the numeric table's row, header
    // count and value column, taken from ElementTables::Core's report.
    virtual int ElementTab(double& KeySub, std::string& ElemEntete, std::string& ElemFormat, double& ElemResultatDouble,
                           std::int32_t& CurrentRow, std::int32_t& NbCol, std::int32_t& CurrentCol, std::int32_t& FlagText,
                           std::string& ElemResultatTexte,
                           DrawVariant& Warning_Take_care_to_set_the_strings_length_ElemEntete_before_calling_the_buffer) = 0;
    virtual int PlotXY(DrawVariant& x, DrawVariant& Y, double& colori, DrawVariant& Sizemm, std::int32_t& TableColumnX,
                       std::int32_t& TableColumnY, double& ClearOff, std::int32_t& TableColumn2NotUsedNow,
                       std::int32_t& numero2D, std::int16_t& LastPlot) = 0;
    virtual int PlotElementTab(std::int32_t& TableColumnX, std::int32_t& TableColumnY,
                               std::int32_t& TableColumn2NotUsedNow, std::int32_t& numero2D, double& ClearOff,
                               double& redl, double& greenl, double& bluel, DrawVariant& Sizemm) = 0;
    virtual int ZoomChange(double& ImageBonNum, double& zoom) = 0;
    virtual int ImageWindowsTileCascade(double& SortedByWidthNotTop, double& TilesNotCascade) = 0;
    virtual int TimerSetting(double& WaitSeconds) = 0;
};
