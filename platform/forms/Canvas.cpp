/*
 * Draws on a scaled surface backed by an RGB32 image that is created on first use from the canvas
 * pixel size, DPI and back colour. Every drawing call opens a painter with BeginPaint inside a
 * Paint guard. On scope exit the guard calls EndPaint, which deletes the painter and calls
 * CanvasChanged, even when the call throws. Coordinates go through the scale. A fixed mode turns
 * the pixel extents into twips and then into its unit, with the origin at 0,0. vbUser uses the
 * stored left, top, width and height. Most drawing calls then move the current position, which the
 * step variants and text printing start from.
 */
#include "platform/forms/Canvas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/forms/CanvasSide.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"

namespace forms {

namespace {
// Circle treats an end angle within 1e-12 of this value as a full turn.
constexpr double kTwoPi = 6.28318530717958;

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Splits at CR, LF or CRLF, and counts a CRLF pair as one break. The result always has at least
// one entry: "" gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += text[i];
        }
    }
    lines.push_back(cur);
    return lines;
}
}  // namespace

// Classic face names are matched without regard to case and mapped to Liberation families. Any
// other name is passed to Qt unchanged.
QString ResolveFontFamily(const std::string& name) {
    static const std::map<std::string, const char*> faces = {
        {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},        {"roman", "Liberation Serif"},
        {"arial", "Liberation Sans"},            {"ms sans serif", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"}, {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},           {"verdana", "Liberation Sans"},
        {"system", "Liberation Sans"},           {"small fonts", "Liberation Sans"},
        {"courier new", "Liberation Mono"},      {"courier", "Liberation Mono"},
        {"lucida console", "Liberation Mono"},   {"fixedsys", "Liberation Mono"},
        {"terminal", "Liberation Mono"},
    };
    auto it = faces.find(Lower(name));
    if (it != faces.end()) return QString::fromLatin1(it->second);
    return QString::fromStdString(name);
}

// Text drawing needs a QGuiApplication. An existing core-only application raises ErrInvalidCall.
// When there is no application, one is created, on the offscreen platform if no display or
// platform variable is set.
void EnsureGuiApplication() {
    auto* app = QCoreApplication::instance();
    if (app) {
        if (!qobject_cast<QGuiApplication*>(app))
            rt::Raise(rt::ErrInvalidCall, "Text drawing needs a graphical application");
        return;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept static because QGuiApplication requires its argc and argv to stay valid for as long as
    // it exists.
    static int argc = 1;
    static char name[] = "lumav";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the process
}

QStringList FontFamilyList() {
    EnsureGuiApplication();
    QStringList families = QFontDatabase::families();
    // The three classic names are added when the database lacks them, so the list always offers
    // them; ResolveFontFamily turns them into Liberation faces.
    for (const char* classic : {"Arial", "Courier New", "Times New Roman"})
        if (!families.contains(QLatin1String(classic), Qt::CaseInsensitive)) families.push_back(QLatin1String(classic));
    families.sort(Qt::CaseInsensitive);
    return families;
}

QFont MakeQFont(const FontSpec& spec) {
    EnsureGuiApplication();
    QFont f(ResolveFontFamily(spec.Name));
    // A zero or negative size falls back to 8.25 points.
    f.setPointSizeF(spec.Size > 0 ? spec.Size : 8.25);
    f.setBold(spec.Bold);
    f.setItalic(spec.Italic);
    f.setUnderline(spec.Underline);
    return f;
}

// The resolved colour is read as 0x00BBGGRR, with red in the low byte. For example, 0x0000FF gives
// pure red and 0xFF0000 gives pure blue.
QColor ToQColor(long color) {
    const long c = ResolveColor(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

// ---- Scale ----------------------------------------------------------------------------------

double Canvas::PixelWidth() const { return std::max(1, CanvasPixelSize().width()); }
// Both pixel extents are kept at least 1, so the scale conversions never divide by zero.
double Canvas::PixelHeight() const { return std::max(1, CanvasPixelSize().height()); }

// Units of the fixed scale modes per twip.
double Canvas::UnitsPerTwip() const {
    // For example, with vbInches and a TwipsPerPixel of 15, a 96-pixel-wide canvas has a
    // ScaleWidth of 96 * 15 / 1440 = 1. vbTwips and any other mode use 1.
    switch (scaleMode_) {
    case vbPixels: return 1.0 / TwipsPerPixel();
    case vbPoints: return 1.0 / 20.0;
    case vbInches: return 1.0 / 1440.0;
    case vbMillimeters: return 1.0 / 56.69291338582677;
    case vbCentimeters: return 1.0 / 566.9291338582677;
    default: return 1.0;
    }
}

double Canvas::ScaleWidth() const {
    if (scaleMode_ == vbUser) return scaleWidth_;
    return PixelWidth() * TwipsPerPixel() * UnitsPerTwip();
}

double Canvas::ScaleHeight() const {
    if (scaleMode_ == vbUser) return scaleHeight_;
    return PixelHeight() * TwipsPerPixel() * UnitsPerTwip();
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    // Reversed corners are allowed and flip the axis. After Scale(0, 10, 10, 0), y = 10 maps to
    // the top pixel row and y = 0 maps to PixelHeight.
    if (x2 == x1 || y2 == y1) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    scaleMode_ = vbUser;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}

void Canvas::Scale() { SetScaleMode(vbTwips); }

// Setting one scale property keeps the others as they now read, in a user scale.
void Canvas::SetScaleLeft(double v) {
    // The extents are read before the switch to vbUser, because after it ScaleWidth returns the
    // stored user fields, which may not match what the canvas showed.
    const double w = ScaleWidth(), h = ScaleHeight();
    scaleMode_ = vbUser;
    scaleWidth_ = w;
    scaleHeight_ = h;
    scaleLeft_ = v;
}
void Canvas::SetScaleTop(double v) {
    const double w = ScaleWidth(), h = ScaleHeight();
    scaleMode_ = vbUser;
    scaleWidth_ = w;
    scaleHeight_ = h;
    scaleTop_ = v;
}
void Canvas::SetScaleWidth(double v) {
    // Zero is refused because the pixel conversions divide by it. A negative width is accepted and
    // mirrors the axis.
    if (v == 0) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    const double h = ScaleHeight();
    scaleMode_ = vbUser;
    scaleHeight_ = h;
    scaleWidth_ = v;
}
void Canvas::SetScaleHeight(double v) {
    if (v == 0) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    const double w = ScaleWidth();
    scaleMode_ = vbUser;
    scaleWidth_ = w;
    scaleHeight_ = v;
}

void Canvas::SetScaleMode(int mode) {
    switch (mode) {
    case vbUser:
        // Entering vbUser freezes the extents as they read now. If the canvas is already in
        // vbUser, nothing changes, and left and top are kept in either case.
        if (scaleMode_ != vbUser) {
            scaleWidth_ = ScaleWidth();
            scaleHeight_ = ScaleHeight();
            scaleMode_ = vbUser;
        }
        return;
    case vbTwips: case vbPoints: case vbPixels: case vbInches: case vbMillimeters: case vbCentimeters:
        scaleMode_ = mode;
        // Every fixed mode puts the origin back at the top-left pixel.
        scaleLeft_ = scaleTop_ = 0;
        return;
    default:
        rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    }
}

// With vbUser, left 0, width 200 and a 400-pixel canvas, x = 50 maps to pixel 100, and
// FromPixelX(100) gives 50 back.
double Canvas::ToPixelX(double x) const { return (x - ScaleLeft()) * PixelWidth() / ScaleWidth(); }
double Canvas::ToPixelY(double y) const { return (y - ScaleTop()) * PixelHeight() / ScaleHeight(); }
double Canvas::FromPixelX(double px) const { return ScaleLeft() + px * ScaleWidth() / PixelWidth(); }
double Canvas::FromPixelY(double py) const { return ScaleTop() + py * ScaleHeight() / PixelHeight(); }
double Canvas::ScaleXToPixels(double dx) const { return dx * PixelWidth() / ScaleWidth(); }
double Canvas::ScaleYToPixels(double dy) const { return dy * PixelHeight() / ScaleHeight(); }

// ---- Pen and fill ----------------------------------------------------------------------------

void Canvas::SetDrawWidth(int pixels) {
    // A width of zero or less is refused. ApplyPen and PSet rely on it being at least 1.
    if (pixels < 1) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    drawWidth_ = pixels;
}
void Canvas::SetDrawStyle(int style) {
    if (style < vbSolid || style > vbInsideSolid) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    drawStyle_ = style;
}
void Canvas::SetDrawMode(int mode) {
    if (mode < 1 || mode > 16) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    drawMode_ = mode;
}
void Canvas::SetFillStyle(int style) {
    if (style < vbFSSolid || style > vbDiagonalCross) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    fillStyle_ = style;
}

void Canvas::ApplyPen(QPainter& p, long color) const {
    // A colour of -1 stands for the canvas fore colour, here and in ApplyFill and PSet.
    QPen pen(ToQColor(color == -1 ? CanvasForeColor() : color));
    pen.setWidth(drawWidth_);
    // Pens wider than one pixel get round caps, so thick line ends look like the discs PSet draws.
    pen.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::SquareCap);
    // Patterned styles apply to one-pixel pens only; wider pens draw solid.
    Qt::PenStyle style = Qt::SolidLine;
    if (drawStyle_ == vbInvisible) style = Qt::NoPen;
    else if (drawWidth_ == 1) {
        switch (drawStyle_) {
        case vbDash: style = Qt::DashLine; break;
        case vbDot: style = Qt::DotLine; break;
        case vbDashDot: style = Qt::DashDotLine; break;
        case vbDashDotDot: style = Qt::DashDotDotLine; break;
        default: break;
        }
    }
    pen.setStyle(style);
    p.setPen(pen);
    // The three raster modes are mapped. Every other DrawMode from 1 to 16 draws with normal
    // source-over blending.
    switch (drawMode_) {
    case vbXorPen: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case vbInvert: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case vbNotXorPen: p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    default: p.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    }
}

// A filled box ("BF") fills with the line colour; other closed figures use FillStyle/FillColor.
void Canvas::ApplyFill(QPainter& p, bool boxFill, long color) const {
    if (boxFill) {
        p.setBrush(ToQColor(color == -1 ? CanvasForeColor() : color));
        return;
    }
    // Indexed directly by fillStyle_; SetFillStyle keeps it between vbFSSolid and vbDiagonalCross.
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,   Qt::HorPattern,   Qt::VerPattern,
                                            Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    p.setBrush(QBrush(ToQColor(fillColor_), styles[fillStyle_]));
}

// ---- Surface --------------------------------------------------------------------------------

int CanvasSide(double twips, int frame) {
    // Converts at 15 twips per pixel, subtracts the frame and clamps the result to
    // 1..kMaxCanvasSide. For example, 3000 twips with a frame of 2 gives 198. A quotient outside
    // the int range gives kMaxCanvasSide when positive and 1 otherwise.
    const auto pixels = rt::IntegerIfInRange<int>(twips / 15.0);
    if (!pixels) return twips > 0 ? kMaxCanvasSide : 1;
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(*pixels) - frame, 1, kMaxCanvasSide));
}

void Canvas::EnsureImage() {
    // The image is created only once. Later size changes go through FitImage.
    if (!image_.isNull()) return;
    const QSize size = CanvasPixelSize();
    image_ = QImage(size, QImage::Format_RGB32);
    // Qt stores resolution per metre, so 96 DPI becomes about 3780 dots per metre.
    const int dpm = static_cast<int>(std::lround(CanvasDpi() / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    image_.fill(ToQColor(CanvasBackColor()));
    QPainter p(&image_);
    PaintBackground(p);
}

void Canvas::FitImage() {
    if (image_.isNull()) return;
    const QSize size = CanvasPixelSize();
    if (size == image_.size()) return;
    // The old picture is copied to the top-left of a fresh image. A larger canvas shows back
    // colour and background in the new area, and a smaller one crops.
    QImage old = image_;
    image_ = QImage();
    EnsureImage();
    QPainter p(&image_);
    p.drawImage(0, 0, old);
}

QPaintDevice* Canvas::MetricsDevice() {
    EnsureImage();
    return &image_;
}

// The caller owns the painter and must pass it to EndPaint, which deletes it and reports the
// change.
QPainter* Canvas::BeginPaint() {
    EnsureImage();
    return new QPainter(&image_);
}

void Canvas::EndPaint(QPainter* painter) {
    delete painter;
    CanvasChanged();
}

namespace {
// Opens a painter for one call and closes it, even when the call throws.
class Paint {
public:
    // end_ runs in the destructor, so the painter is finished on both normal return and exception.
    Paint(QPainter* p, std::function<void(QPainter*)> end) : p_(p), end_(std::move(end)) {}
    ~Paint() { end_(p_); }
    QPainter& operator*() { return *p_; }
    QPainter* operator->() { return p_; }
private:
    QPainter* p_;
    std::function<void(QPainter*)> end_;
};
}  // namespace

// Declares a guard named by the argument, whose painter ends through EndPaint.
#define LUMAV_PAINT(name) Paint name(BeginPaint(), [this](QPainter* q) { EndPaint(q); })

void Canvas::Cls() {
    {
        LUMAV_PAINT(p);
        p->save();
        // Source composition makes the fill replace every pixel outright. restore then hands
        // PaintBackground the usual state.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        const QSize size = CanvasPixelSize();
        p->fillRect(QRect(QPoint(0, 0), size), ToQColor(CanvasBackColor()));
        p->restore();
        PaintBackground(*p);
    }
    // Clears the recorded text ink and puts the current position at 0,0 in scale units.
    printedTexts_.clear();
    currentX_ = 0;
    currentY_ = 0;
}

void Canvas::Line(double x1, double y1, double x2, double y2, long color, BoxStyle box) {
    LineStep(false, x1, y1, false, x2, y2, color, box);
}

void Canvas::LineTo(double x2, double y2, long color, BoxStyle box) {
    LineStep(false, currentX_, currentY_, false, x2, y2, color, box);
}

void Canvas::LineStep(bool step1, double x1, double y1, bool step2, double x2, double y2, long color, BoxStyle box) {
    // A step on the first point makes it relative to the current position, and a step on the
    // second makes it relative to the first point. From current (10,10), step1 (5,0) gives
    // (15,10), and then step2 (20,5) gives (35,15).
    if (step1) { x1 += currentX_; y1 += currentY_; }
    if (step2) { x2 += x1; y2 += y1; }
    {
        LUMAV_PAINT(p);
        ApplyPen(*p, color);
        const QPointF a(ToPixelX(x1), ToPixelY(y1)), b(ToPixelX(x2), ToPixelY(y2));
        if (box == BoxStyle::None) {
            p->drawLine(a, b);
        } else {
            ApplyFill(*p, box == BoxStyle::BF, color);
            // A BF box is filled with the line colour and drawn with no outline.
            if (box == BoxStyle::BF) p->setPen(Qt::NoPen);
            QRectF r = QRectF(a, b).normalized();
            if (box == BoxStyle::BF) r.adjust(0, 0, 1, 1);  // a filled box covers both corner pixels
            p->drawRect(r);
        }
    }
    // The current position ends at the second corner or end point, after any step offsets.
    currentX_ = x2;
    currentY_ = y2;
}

void Canvas::PSet(double x, double y, long color) {
    {
        LUMAV_PAINT(p);
        const QColor c = ToQColor(color == -1 ? CanvasForeColor() : color);
        const QPointF at(ToPixelX(x), ToPixelY(y));
        // A one-pixel pen sets the pixel containing the point. A wider pen paints a disc whose
        // diameter is the pen width.
        if (drawWidth_ <= 1) {
            p->setPen(c);
            p->drawPoint(QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))));
        } else {
            p->setPen(Qt::NoPen);
            p->setBrush(c);
            p->drawEllipse(at, drawWidth_ / 2.0, drawWidth_ / 2.0);
        }
    }
    currentX_ = x;
    currentY_ = y;
}

void Canvas::PSetStep(double dx, double dy, long color) { PSet(currentX_ + dx, currentY_ + dy, color); }

void Canvas::Circle(double x, double y, double radius, long color) {
    Circle(x, y, radius, color, 0.0, kTwoPi, 1.0);
}

void Canvas::Circle(double x, double y, double radius, long color, double start, double end, double aspect) {
    if (aspect <= 0) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    {
        LUMAV_PAINT(p);
        ApplyPen(*p, color);
        // The radius is converted with the x scale only, so a circle stays round in pixels under
        // unequal axis scales.
        const double r = std::fabs(ScaleXToPixels(radius));
        // The radius measures the longer axis.
        const double rx = aspect <= 1 ? r : r / aspect;
        // With r = 40 pixels, aspect 2 gives rx 20 and ry 40, and aspect 0.5 gives rx 40 and ry
        // 20.
        const double ry = aspect <= 1 ? r * aspect : r;
        const QPointF c(ToPixelX(x), ToPixelY(y));
        const QRectF rect(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
        // A full ellipse needs a start of exactly zero and an end at 2π or beyond. Only full
        // ellipses and pie wedges are filled.
        const bool full = std::fabs(start) == 0.0 && std::fabs(end) >= kTwoPi - 1e-12;
        if (full) {
            ApplyFill(*p, false, color);
            p->drawEllipse(rect);
        } else {
            // Negative angles draw a radius from the centre to that end of the arc.
            const double a0 = std::fabs(start) * 360.0 / kTwoPi;
            // Magnitudes are used and the span wraps past 2π. A start of 3π/2 and an end of π/2
            // give -π, which becomes π. Qt measures the angles in degrees, counterclockwise.
            double span = std::fabs(end) - std::fabs(start);
            if (span <= 0) span += kTwoPi;
            QPainterPath path;
            // A negative angle starts or ends the path at the centre, drawing that radius.
            if (start < 0) path.moveTo(c);
            else path.arcMoveTo(rect, a0);
            path.arcTo(rect, a0, span * 360.0 / kTwoPi);
            if (end < 0) path.lineTo(c);
            // Only when both angles are negative is the wedge closed and filled.
            if (start < 0 && end < 0) {
                ApplyFill(*p, false, color);
                path.closeSubpath();
            } else {
                p->setBrush(Qt::NoBrush);
            }
            p->drawPath(path);
        }
    }
    // The current position moves to the centre, not to an arc end.
    currentX_ = x;
    currentY_ = y;
}

// Computes each line's pixel origin and ink box without drawing, so Print and InksOfPrint agree.
// Each break moves x back to ScaleLeft and y down one font height in scale units. The last line
// leaves x after its text unless newline is set.
Canvas::PrintLayout Canvas::LayOutPrint(const QFontMetricsF& fm, const std::vector<std::string>& lines,
                                        bool newline) const {
    PrintLayout layout;
    double x = currentX_, y = currentY_;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromStdString(lines[i]);
        const QPointF at(ToPixelX(x), ToPixelY(y));
        layout.at.push_back(at);
        if (!line.trimmed().isEmpty())
            layout.inks.push_back({fm.tightBoundingRect(line).translated(at.x(), at.y() + fm.ascent()), lines[i]});
        const bool last = i + 1 == lines.size();
        if (!last || newline) {
            x = ScaleLeft();
            y += fm.height() * ScaleHeight() / PixelHeight();
        } else {
            x += fm.horizontalAdvance(line) * ScaleWidth() / PixelWidth();
        }
    }
    layout.endX = x;
    layout.endY = y;
    return layout;
}

std::vector<Canvas::PrintedText> Canvas::InksOfPrint(const std::string& text) {
    // Measures against the image itself, so the boxes match what Print would draw, laid out as a
    // print without a final newline.
    const QFontMetricsF fm(MakeQFont(CanvasFont()), MetricsDevice());
    return LayOutPrint(fm, SplitLines(text), false).inks;
}

void Canvas::Print(const std::string& text, bool newline) {
    const QFont font = MakeQFont(CanvasFont());
    const std::vector<std::string> lines = SplitLines(text);
    {
        LUMAV_PAINT(p);
        p->setFont(font);
        const QFontMetricsF fm(font, p->device());
        p->setPen(ToQColor(CanvasForeColor()));
        const PrintLayout layout = LayOutPrint(fm, lines, newline);
        for (size_t i = 0; i < lines.size(); ++i) {
            const QString line = QString::fromStdString(lines[i]);
            const QPointF at = layout.at[i];
            // Unless FontTransparent is set, each line's cell is first filled with the back
            // colour, covering what was under it.
            if (!fontTransparent_)
                p->fillRect(QRectF(at, QSizeF(fm.horizontalAdvance(line), fm.height())), ToQColor(CanvasBackColor()));
            p->drawText(QPointF(at.x(), at.y() + fm.ascent()), line);
        }
        for (const PrintedText& ink : layout.inks)
            if (printedTexts_.size() < kTextsKept) printedTexts_.push_back(ink);
        currentX_ = layout.endX;
        currentY_ = layout.endY;
    }
}

double Canvas::TextWidth(const std::string& text) {
    const QFont font = MakeQFont(CanvasFont());
    const QFontMetricsF fm(font, MetricsDevice());
    double widest = 0;
    for (const auto& line : SplitLines(text))
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(line)));
    // The widest line's advance is converted to scale units.
    return widest * ScaleWidth() / PixelWidth();
}

double Canvas::TextHeight(const std::string& text) {
    const QFont font = MakeQFont(CanvasFont());
    const QFontMetricsF fm(font, MetricsDevice());
    // The height is the line count times one font height, so "a\nb" measures two lines and "a\n"
    // measures two as well.
    return fm.height() * static_cast<double>(SplitLines(text).size()) * ScaleHeight() / PixelHeight();
}

long Canvas::Point(double x, double y) {
    if (image_.isNull()) EnsureImage();
    const int px = static_cast<int>(std::floor(ToPixelX(x))), py = static_cast<int>(std::floor(ToPixelY(y)));
    // A point outside the image reads as -1 instead of a colour.
    if (px < 0 || py < 0 || px >= image_.width() || py >= image_.height()) return -1;
    const QRgb c = image_.pixel(px, py);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

void Canvas::SavePicture(const std::string& path) {
    EnsureImage();
    const std::string lower = Lower(path);
    // A ".png" ending, matched without regard to case, selects PNG; any other path is saved as
    // BMP.
    const char* format = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0 ? "PNG" : "BMP";
    // Encoded in memory and written whole: a full disk leaves no cut picture behind.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, format)) rt::Raise(rt::ErrPathFileAccess, "Path/File access error");
    rt::WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace forms
