#pragma once
// A drawing surface with the toolkit's drawing calls, shared by picture boxes, forms and the
// printer: a user scale (Scale; a negative height puts y up), Line (segment, box "B", filled box
// "BF", relative "Step" points), PSet, Circle, Print at CurrentX/CurrentY, TextWidth/TextHeight,
// pen and fill styles. Picture boxes and forms draw into a persistent QImage (15 twips a pixel);
// the printer draws onto pages.
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

class QPainter;
class QPaintDevice;
class QFontMetricsF;

namespace forms {

enum class BoxStyle { None, B, BF };
enum DrawStyleValue : int {
    vbSolid = 0, vbDash = 1, vbDot = 2, vbDashDot = 3, vbDashDotDot = 4, vbInvisible = 5, vbInsideSolid = 6
};
enum FillStyleValue : int {
    vbFSSolid = 0, vbFSTransparent = 1, vbHorizontalLine = 2, vbVerticalLine = 3, vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5, vbCross = 6, vbDiagonalCross = 7
};
enum DrawModeValue : int { vbCopyPen = 13, vbXorPen = 7, vbInvert = 6, vbNotXorPen = 10 };
enum ScaleModeValue : int { vbUser = 0, vbTwips = 1, vbPoints = 2, vbPixels = 3, vbInches = 5, vbMillimeters = 6, vbCentimeters = 7 };

// The Liberation face that stands in for a classic face name (Times New Roman, Arial, Courier...).
QString ResolveFontFamily(const std::string& name);
// The font names that screen and printer offer: the installed families and the classic faces
// that the Liberation fonts stand in for (Arial, Courier New, Times New Roman), sorted.
QStringList FontFamilyList();
// A QFont for a font description (size in points, Liberation faces).
QFont MakeQFont(const FontSpec& font);
// The QColor of an &HBBGGRR& value (system colours resolved).
QColor ToQColor(long color);
// Text operations need a QGuiApplication; this creates one (offscreen when there is no display)
// for program code running without any, as tests of program logic do.
void EnsureGuiApplication();

// The drawing settings of a surface (design values of forms and picture boxes like their other
// properties).
struct CanvasProperties {
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    int scaleMode_ = vbTwips;
    double currentX_ = 0, currentY_ = 0;
    int drawWidth_ = 1, drawStyle_ = vbSolid, drawMode_ = vbCopyPen, fillStyle_ = vbFSTransparent;
    long fillColor_ = vbBlack;
    bool autoRedraw_ = false, fontTransparent_ = true;
};

class Canvas : protected CanvasProperties {
public:
    virtual ~Canvas();

    // Scale.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();  // back to twips
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode);
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }

    // Pen, fill and persistence.
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixels);
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int style);
    int DrawMode() const { return drawMode_; }
    void SetDrawMode(int mode);
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style);
    long FillColor() const { return fillColor_; }
    void SetFillColor(long color) { fillColor_ = color; }
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on) { autoRedraw_ = on; }
    bool FontTransparent() const { return fontTransparent_; }
    void SetFontTransparent(bool on) { fontTransparent_ = on; }

    // Drawing. A colour of -1 draws in ForeColor. Every call leaves CurrentX/CurrentY at its end.
    void Cls();
    void Line(double x1, double y1, double x2, double y2, long color = -1, BoxStyle box = BoxStyle::None);
    void LineTo(double x2, double y2, long color = -1, BoxStyle box = BoxStyle::None);  // Line -(x2, y2)
    // The general form: Line [Step](x1, y1)-[Step](x2, y2); a Step point is relative to the
    // current point (the second one to the first).
    void LineStep(bool step1, double x1, double y1, bool step2, double x2, double y2, long color = -1,
                  BoxStyle box = BoxStyle::None);
    void PSet(double x, double y, long color = -1);
    void PSetStep(double dx, double dy, long color = -1);
    // Radius in units of the x axis; start and end angles in radians (negative ones draw radii
    // to the centre); aspect is height over width.
    void Circle(double x, double y, double radius, long color = -1);
    void Circle(double x, double y, double radius, long color, double start, double end, double aspect = 1.0);
    // Prints text at CurrentX/CurrentY; newline true moves to the next line at ScaleLeft, false
    // leaves the current point after the text (the trailing ";").
    void Print(const std::string& text = "", bool newline = true);
    double TextWidth(const std::string& text);
    double TextHeight(const std::string& text = "Ag");
    long Point(double x, double y);  // -1 outside the surface

    // The texts printed since the last Cls, each with the pixels its letters cover (the first
    // kTextsKept of them): what shows whether one text was printed over another.
    struct PrintedText {
        QRectF ink;
        std::string text;
    };
    static constexpr size_t kTextsKept = 4096;
    const std::vector<PrintedText>& PrintedTexts() const { return printedTexts_; }
    // What Print(text, false) at the current point would add to PrintedTexts, nothing printed.
    std::vector<PrintedText> InksOfPrint(const std::string& text);

    // Saves the persistent drawing: PNG for a ".png" name, BMP otherwise. Raises error 75 when
    // the file cannot be written.
    void SavePicture(const std::string& path);
    // The persistent drawing (picture boxes and forms).
    const QImage& Image() const { return image_; }

    // Mapping between the user scale and device pixels.
    double ToPixelX(double x) const;
    double ToPixelY(double y) const;
    double FromPixelX(double px) const;
    double FromPixelY(double py) const;
    double ScaleXToPixels(double dx) const;  // a length along x
    double ScaleYToPixels(double dy) const;

protected:
    Canvas();
    virtual long CanvasForeColor() const = 0;
    virtual long CanvasBackColor() const = 0;
    virtual FontSpec CanvasFont() const = 0;
    virtual void CanvasFontChanged(const FontSpec&) {}
    virtual void CanvasForeColorChanged(long) {}
    virtual QSize CanvasPixelSize() const = 0;
    virtual double CanvasDpi() const { return 96.0; }  // 15 twips a pixel
    virtual void CanvasChanged() {}
    // Paints what lies under the drawing (a form's or picture box's Picture) after Cls.
    virtual void PaintBackground(QPainter&) {}
    // The device that measures text (the image, or the printer's page).
    virtual QPaintDevice* MetricsDevice();
    // The painter of one drawing call; the image surfaces open one on image_, the printer keeps
    // one for its page.
    virtual QPainter* BeginPaint();
    virtual void EndPaint(QPainter* painter);
    // Matches the image to the surface size, keeping what was drawn; the image is made at the
    // first drawing call, so surfaces never drawn on cost nothing.
    void FitImage();
    void EnsureImage();
    // Forgets what was drawn: the surface is blank again at the next drawing call.
    void DropImage() {
        image_ = QImage();
        printedTexts_.clear();
    }

    QImage image_;

private:
    std::vector<PrintedText> printedTexts_;
    // Where each line of a print at the current point starts (pixels), the ink of its non-blank
    // lines, and the current point after it.
    struct PrintLayout {
        std::vector<QPointF> at;
        std::vector<PrintedText> inks;
        double endX = 0, endY = 0;
    };
    PrintLayout LayOutPrint(const QFontMetricsF& fm, const std::vector<std::string>& lines, bool newline) const;
    void ApplyPen(QPainter& p, long color) const;
    void ApplyFill(QPainter& p, bool boxFill, long color) const;
    double PixelWidth() const;
    double PixelHeight() const;
    double TwipsPerPixel() const { return 1440.0 / CanvasDpi(); }
    double UnitsPerTwip() const;
};

}  // namespace forms
