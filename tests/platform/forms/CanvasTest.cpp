// Picture-box canvas and printer: user scale, drawing calls, text metrics, saved pictures, PDF.
#include <QColor>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/forms/CanvasSide.h"
#include "platform/forms/Form.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using forms::BoxStyle;
using forms::RGB;

// A form holding one picture box whose client area is 200 by 100 pixels. Each test calls
// EnsureGuiApplication before constructing it.
class PlotForm : public forms::Form {
public:
    PlotForm() : Form("PlotForm") {
        // 200 x 100 pixels of client area: borderless, 15 twips a pixel.
        Picture1.SetBorderStyle(0);
        // Border style 0 comes first, so the whole 3000 by 1500 twips is drawing surface.
        Picture1.Move(0, 0, 200 * 15, 100 * 15);
        Picture1.SetBackColor(forms::vbWhite);
        Picture1.SetForeColor(forms::vbBlack);
        EnsureLoaded();
    }
    // Member initializers run before the constructor body, so the box exists when the body calls
    // its setters.
    forms::PictureBox Picture1{this, "Picture1"};
};

// Reads the backing image in device pixels, ignoring the user scale, so the checks are in pixels
// with y down.
QColor PixelAt(const forms::PictureBox& p, int x, int y) { return QColor(p.Image().pixel(x, y)); }

TEST(Canvas, DefaultScaleIsTwipsAndUserScaleMapsBothWays) {
    forms::EnsureGuiApplication();
    PlotForm f;
    auto& p = f.Picture1;
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 3000);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 1500);
    // 1500 twips at 15 twips a pixel is pixel 100.
    EXPECT_DOUBLE_EQ(p.ToPixelX(1500), 100);

    // y up: a negative height puts the origin at the bottom-left.
    p.Scale(-10, 5, 10, -5);
    EXPECT_DOUBLE_EQ(p.ScaleLeft(), -10);
    // ScaleHeight is y2 - y1 = -5 - 5 = -10.
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), -10);
    struct Case { double x, y, px, py; };
    // Worked case (5, 2.5): x maps to (5 + 10) / 20 * 200 = 150 and y to (5 - 2.5) / 10 * 100 =
    // 25.
    for (const Case& c : {Case{-10, 5, 0, 0}, Case{10, -5, 200, 100}, Case{0, 0, 100, 50}, Case{5, 2.5, 150, 25}}) {
        EXPECT_DOUBLE_EQ(p.ToPixelX(c.x), c.px);
        EXPECT_DOUBLE_EQ(p.ToPixelY(c.y), c.py);
        EXPECT_DOUBLE_EQ(p.FromPixelX(c.px), c.x);
        EXPECT_DOUBLE_EQ(p.FromPixelY(c.py), c.y);
    }
    // Setting one scale property keeps the others.
    p.SetScaleHeight(20);
    // Changing the height from -10 to 20 leaves the width at 20 and the top at 5.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 20);
    EXPECT_DOUBLE_EQ(p.ScaleTop(), 5);
    // With no arguments, Scale returns to the default twips scale.
    p.Scale();
    EXPECT_DOUBLE_EQ(p.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 3000);
    // Equal x coordinates give a zero width, which raises a runtime error.
    EXPECT_THROW(p.Scale(1, 1, 1, 2), rt::RuntimeError);
    // A 3D border takes two pixels a side from the drawing surface.
    p.SetBorderStyle(1);
    // 200 - 2 * 2 = 196 pixels, and 100 - 4 = 96.
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 196 * 15);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 96 * 15);
}

TEST(Canvas, LinesBoxesAndPointsLandWhereTheScaleSays) {
    forms::EnsureGuiApplication();
    PlotForm f;
    auto& p = f.Picture1;
    // Pixel row is 100 - y, so y = 90 is row 10.
    p.Scale(0, 100, 200, 0);  // one unit a pixel, y up
    p.Line(10, 90, 50, 90, RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(p, 30, 10), QColor(255, 0, 0));
    // The line leaves the current point at its end, (50, 90), which the next step starts from.
    EXPECT_DOUBLE_EQ(p.CurrentX(), 50);
    // Step: relative to the current point, the second point relative to the first.
    p.LineStep(true, 10, -40, true, 20, -20, RGB(0, 0, 255), BoxStyle::BF);  // box (60,50)-(80,30)
    // (50, 90) + (10, -40) = (60, 50), then + (20, -20) = (80, 30). That covers columns 60 to 80
    // and rows 50 to 70, so (70, 60) is inside and (90, 60) is outside.
    EXPECT_EQ(PixelAt(p, 70, 60), QColor(0, 0, 255));   // inside: filled with the line colour
    EXPECT_EQ(PixelAt(p, 90, 60), QColor(255, 255, 255));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 80);
    EXPECT_DOUBLE_EQ(p.CurrentY(), 30);
    // Rows 10 to 50. Column 100 is the left edge, so (100, 30) is inked and (120, 30) inside the
    // box stays white.
    p.Line(100, 90, 140, 50, RGB(0, 128, 0), BoxStyle::B);  // outline only (FillStyle transparent)
    EXPECT_EQ(PixelAt(p, 100, 30), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(p, 120, 30), QColor(255, 255, 255));
    p.PSet(5, 5, RGB(1, 2, 3));
    EXPECT_EQ(p.Point(5, 5), RGB(1, 2, 3));
    // A point outside the canvas reads as -1.
    EXPECT_EQ(p.Point(500, 5), -1);
    // Invisible pen draws nothing; Cls clears to BackColor and resets the current point.
    p.SetDrawStyle(forms::vbInvisible);
    p.Line(0, 20, 200, 20, RGB(255, 0, 0));
    // Row 80 is where y = 20 would have been drawn.
    EXPECT_EQ(PixelAt(p, 100, 80), QColor(255, 255, 255));
    p.Cls();
    EXPECT_EQ(PixelAt(p, 30, 10), QColor(255, 255, 255));
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
}

TEST(Canvas, DashedPenLeavesGapsSolidDoesNot) {
    forms::EnsureGuiApplication();
    PlotForm f;
    auto& p = f.Picture1;
    // Pixel mode: coordinates are pixels with y down, so each line lies on the row it names.
    p.SetScaleMode(forms::vbPixels);
    auto inked = [&](int y) {
        int n = 0;
        // Counts non-white pixels across the 180 columns the lines span.
        for (int x = 10; x < 190; ++x) n += PixelAt(p, x, y) != QColor(255, 255, 255);
        return n;
    };
    p.Line(10, 10, 190, 10);
    p.SetDrawStyle(forms::vbDash);
    p.Line(10, 20, 190, 20);
    p.SetDrawStyle(forms::vbDot);
    p.Line(10, 30, 190, 30);
    EXPECT_EQ(inked(10), 180);
    // A dashed line inks between a third and nearly all of the 180 pixels, and dots ink fewer than
    // dashes.
    EXPECT_GT(inked(20), 60);
    EXPECT_LT(inked(20), 170);
    EXPECT_LT(inked(30), inked(20));
}

TEST(Canvas, TextMetricsFollowTheScaleAndPrintAdvances) {
    forms::EnsureGuiApplication();
    PlotForm f;
    auto& p = f.Picture1;
    // A request for Arial is drawn with the Liberation Sans family, as the next check shows.
    p.SetFontName("Arial");  // drawn with Liberation Sans, same metrics
    p.SetFontSize(12);
    QFont font = forms::MakeQFont(p.Font());
    EXPECT_EQ(font.family(), "Liberation Sans");
    // 3780 dots a metre is about 96 dpi, which is 1440 / 96 = 15 twips a pixel.
    QImage screenLike(1, 1, QImage::Format_RGB32);  // 96 dpi: 15 twips a pixel
    screenLike.setDotsPerMeterX(3780);
    screenLike.setDotsPerMeterY(3780);
    const QFontMetricsF fm(font, &screenLike);
    ASSERT_GT(fm.height(), 10);
    const double px = fm.horizontalAdvance("Orbit");
    EXPECT_NEAR(p.TextWidth("Orbit"), px * 15, 1e-6);      // twips
    EXPECT_NEAR(p.TextHeight("Orbit"), fm.height() * 15, 1e-6);
    // CR LF splits the text into lines, and the width is that of the widest line.
    EXPECT_NEAR(p.TextWidth("ab\r\nlonger line"), fm.horizontalAdvance("longer line") * 15, 1e-6);
    // 400 units over 200 pixels is 2 units a pixel. A height of -200 over 100 pixels is -2 a
    // pixel, so text heights come out negative.
    p.Scale(0, 0, 400, -200);  // half a pixel a unit across, y up
    EXPECT_NEAR(p.TextWidth("Orbit"), px * 2, 1e-6);
    EXPECT_NEAR(p.TextHeight("Orbit"), -fm.height() * 2, 1e-6);

    p.SetCurrentX(10);
    p.SetCurrentY(-20);
    p.Print("Orbit", false);  // the trailing ";": stays on the line
    EXPECT_NEAR(p.CurrentX(), 10 + px * 2, 1e-6);
    EXPECT_DOUBLE_EQ(p.CurrentY(), -20);
    // A print that ends the line sends CurrentX back to ScaleLeft (0) and moves y down one line
    // height, which is more negative here.
    p.Print("x");
    EXPECT_DOUBLE_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), -20 - fm.height() * 2, 1e-6);
    // The text is drawn below and right of the point it started at.
    bool inked = false;
    // The start point (10, -20) is pixel (5, 10): x is 10 / 2, and y is 20 / 2 below the top at 0.
    for (int x = 5; x < 5 + static_cast<int>(px); ++x)
        for (int y = 10; y < 10 + static_cast<int>(fm.height()); ++y) inked |= PixelAt(p, x, y) != QColor(255, 255, 255);
    EXPECT_TRUE(inked);
}

TEST(Canvas, SavePictureWritesBmpOrPngByName) {
    forms::EnsureGuiApplication();
    QTemporaryDir dir;
    PlotForm f;
    f.Picture1.SetScaleMode(forms::vbPixels);
    f.Picture1.Line(0, 0, 199, 99, RGB(255, 0, 0));
    for (const char* name : {"frame.bmp", "frame.png"}) {
        const std::string path = dir.filePath(name).toStdString();
        // The file format is chosen from the extension.
        f.Picture1.SavePicture(path);
        QImage back(QString::fromStdString(path));
        ASSERT_FALSE(back.isNull()) << name;
        EXPECT_EQ(back.size(), QSize(200, 100));
        EXPECT_EQ(QColor(back.pixel(50, 25)), QColor(255, 0, 0)) << name;
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(4);
        // A BMP starts with "BM" and a PNG does not.
        EXPECT_EQ(head.startsWith("BM"), std::string(name).ends_with(".bmp")) << name;
    }
    EXPECT_THROW(f.Picture1.SavePicture(dir.filePath("missing/dir/x.bmp").toStdString()), rt::RuntimeError);
    // A picture the disk cannot take whole leaves no cut file: the earlier frame of that name stays.
    const std::string path = dir.filePath("frame.bmp").toStdString();
    // Records the size of a good frame, so the byte limits below fall at 0, half and one byte
    // short of it.
    const long long whole = rt::FileLen(path);
    f.Picture1.Line(0, 99, 199, 0, RGB(0, 0, 255));
    for (long long room : {0LL, whole / 2, whole - 1}) {
        SCOPED_TRACE(room);
        // Caps the bytes the runtime may write. -1 lifts the cap right after the call, so later
        // writes are not limited.
        rt::LimitDiskRoomForTest(room);
        EXPECT_THROW(f.Picture1.SavePicture(path), rt::RuntimeError);
        rt::LimitDiskRoomForTest(-1);
        QImage back(QString::fromStdString(path));
        // The new diagonal would ink (0, 99). White there, and an unchanged length, show the
        // earlier frame was kept whole.
        EXPECT_EQ(QColor(back.pixel(0, 99)), QColor(255, 255, 255));
        EXPECT_EQ(rt::FileLen(path), whole);
    }
}

TEST(Canvas, ResizingKeepsWhatWasDrawn) {
    forms::EnsureGuiApplication();
    PlotForm f;
    f.Picture1.SetScaleMode(forms::vbPixels);
    f.Picture1.PSet(10, 10, RGB(9, 9, 9));
    f.Picture1.SetWidth(300 * 15);
    // Widening to 300 pixels grows the image and keeps the pixel drawn before.
    EXPECT_EQ(f.Picture1.Image().width(), 300);
    EXPECT_EQ(f.Picture1.Point(10, 10), RGB(9, 9, 9));
}

TEST(Canvas, ASurfaceOfAnySizeGetsACanvasItCanDraw) {
    forms::EnsureGuiApplication();
    PlotForm f;
    auto& p = f.Picture1;
    struct Case {
        double twips;
        int pixels;
    };
    // Each canvas side is capped at this many pixels.
    const int most = forms::kMaxCanvasSide;
    p.SetScaleMode(forms::vbPixels);
    f.SetScaleMode(forms::vbPixels);
    // A normal width maps straight to pixels. Huge and infinite widths are capped at the maximum.
    // NaN and zero give 1 pixel.
    for (const Case& c : {Case{300 * 15, 300}, Case{1e10 * 15, most}, Case{1e300, most},
                          Case{std::numeric_limits<double>::infinity(), most}, Case{std::nan(""), 1}, Case{0, 1}}) {
        p.Move(0, 0, c.twips, 10 * 15);
        EXPECT_EQ(p.ScaleWidth(), c.pixels) << c.twips;
        f.Move(0, 0, 400 * 15, c.twips);
        // A form's client height is 31 pixels less than its outer height, never below 1, and
        // capped sizes stay at the cap. For example, 300 gives 269.
        EXPECT_EQ(f.ScaleHeight(), c.pixels == most ? most : std::max(1, c.pixels - 31)) << c.twips;
    }
    p.Move(0, 0, 1e10 * 15, 10 * 15);
    p.PSet(most - 1, 5, RGB(9, 9, 9));
    // The last column, most - 1, can still be drawn and read back.
    EXPECT_EQ(p.Point(most - 1, 5), RGB(9, 9, 9));
}

TEST(Printer, TwoPagesOfPdfWithLandscapeSecondPage) {
    forms::EnsureGuiApplication();
    QTemporaryDir dir;
    const std::string path = dir.filePath("plot.pdf").toStdString();
    forms::PrinterObject printer;
    printer.SetOutputFile(path);
    printer.SetPaperSize(forms::vbPRPSA4);
    // 210 mm / 25.4 * 1440 is about 11906 twips.
    EXPECT_NEAR(printer.Width(), 210 / 25.4 * 1440, 1.0);  // A4 in twips
    EXPECT_NEAR(printer.ScaleWidth(), printer.Width(), 3.0);
    // A BF box in white fills the whole page.
    printer.Line(0, 0, printer.ScaleWidth(), printer.ScaleHeight(), forms::vbWhite, BoxStyle::BF);
    printer.SetCurrentX(1440);
    printer.SetCurrentY(1440);
    printer.Print("Page one");
    EXPECT_EQ(printer.Page(), 1);
    printer.SetOrientation(forms::vbPRORLandscape);
    // The orientation is set before NewPage so it applies to page 2. NewPage also resets the
    // current point.
    printer.NewPage();
    EXPECT_EQ(printer.Page(), 2);
    EXPECT_DOUBLE_EQ(printer.CurrentX(), 0);
    printer.Scale(0, 100, 100, 0);
    printer.Circle(50, 50, 20);
    printer.Print("Page two");
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.LastDocument(), path);

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Two page objects, the second one landscape (its media box wider than tall).
    QList<QByteArray> boxes;
    for (qsizetype at = pdf.indexOf("/MediaBox"); at >= 0; at = pdf.indexOf("/MediaBox", at + 1))
        boxes.push_back(pdf.mid(at, pdf.indexOf(']', at) - at + 1).simplified());
    ASSERT_EQ(boxes.size(), 2);
    // A4 is 595 by 842 PDF points, so a first number of 842 means a landscape page.
    EXPECT_TRUE(boxes[0].startsWith("/MediaBox [0 0 595")) << boxes[0].toStdString();  // portrait A4
    EXPECT_TRUE(boxes[1].startsWith("/MediaBox [0 0 842")) << boxes[1].toStdString();  // landscape
    // The classic faces are offered by name, drawn with their Liberation stand-ins.
    std::vector<std::string> fonts;
    // Lists the printer's font names by index from 0 to FontCount() - 1.
    for (int i = 0; i < printer.FontCount(); ++i) fonts.push_back(printer.Fonts(i));
    for (const char* classic : {"Arial", "Courier New", "Times New Roman"})
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), classic), fonts.end()) << classic;
}

// The disk fills while a document is written: the file stays as it was, byte for byte, and the
// failure is said once at EndDoc, naming the file.
TEST(Printer, AFullDiskLeavesTheFileAsItWasAndIsSaid) {
    forms::EnsureGuiApplication();
    QTemporaryDir dir;
    const std::string path = dir.filePath("plot.pdf").toStdString();
    // Each call builds a fresh printer and returns LastDocument, which is empty when the write
    // failed.
    const auto print = [&] {
        forms::PrinterObject printer;
        printer.SetOutputFile(path);
        printer.SetCurrentX(1440);
        printer.SetCurrentY(1440);
        printer.Print("Page one");
        printer.NewPage();
        printer.Print("Page two");
        printer.EndDoc();
        return printer.LastDocument();
    };
    ASSERT_EQ(print(), path);
    const long long whole = rt::FileLen(path);
    struct Case {
        const char* name;
        long long room;
    };
    const Case cases[] = {
        {"full before the first byte", 0},
        {"full in the middle of the document", whole / 2},
        {"full before its last bytes", whole - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Known content is written before each attempt, so any partial write would show in the
        // file.
        rt::WriteWholeFile(path, "the last document");
        ResetFailureReported();
        ScriptedDialogs dialogs;
        // The failure is reported through one OK box. It is scripted so the test does not block.
        dialogs.QueueMsgBox(vbOK);
        rt::LimitDiskRoomForTest(c.room);
        EXPECT_EQ(print(), "");
        rt::LimitDiskRoomForTest(-1);
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), "the last document");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        // The message must name the path and the disk-full cause.
        EXPECT_NE(dialogs.shown()[0].prompt.find("The printed document " + path + " could not be written (Disk full"),
                  std::string::npos)
            << dialogs.shown()[0].prompt;
        EXPECT_TRUE(FailureReported());
    }
    // A document abandoned (KillDoc) never reached the file: the file of that name stays.
    rt::WriteWholeFile(path, "the last document");
    {
        forms::PrinterObject printer;
        printer.SetOutputFile(path);
        printer.Print("abandoned");
        // KillDoc abandons the document. The printer is then destroyed at the end of the scope
        // without writing the file.
        printer.KillDoc();
    }
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "the last document");
}

}  // namespace
