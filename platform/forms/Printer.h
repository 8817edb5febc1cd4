#pragma once
// The printer: the canvas calls on pages. Output goes to a PDF file (QPdfWriter) unless a device
// factory was installed (the view installs one for a configured system printer). A document
// starts with the first drawing call, NewPage starts the next page, EndDoc closes it.
#include <QPagedPaintDevice>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/Canvas.h"

class QBuffer;
class QPainter;

namespace forms {

enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };
enum PrinterPaperSize : int { vbPRPSLetter = 1, vbPRPSLegal = 5, vbPRPSA3 = 8, vbPRPSA4 = 9, vbPRPSA5 = 11 };

class PrinterObject : public Canvas {
public:
    PrinterObject();
    ~PrinterObject() override;

    // The PDF file of the next document (default: "LumavPrint-<date>-<time>.pdf" in the current
    // folder, numbered when it exists).
    void SetOutputFile(const std::string& path);
    std::string OutputFile() const { return outputFile_; }
    // The file of the last finished document. A document its file could not take (a full disk) is
    // said at EndDoc, naming the file, which is left as it was.
    std::string LastDocument() const { return lastDocument_; }
    std::string DeviceName() const;

    int Orientation() const { return orientation_; }
    void SetOrientation(int orientation);
    int PaperSize() const { return paperSize_; }
    void SetPaperSize(int size);
    // Page size in twips for the orientation.
    double Width() const;
    double Height() const;
    int Page() const { return page_; }
    void NewPage();
    void EndDoc();
    void KillDoc();
    bool Printing() const { return painter_ != nullptr; }

    long ForeColor() const { return foreColor_; }
    void SetForeColor(long c) { foreColor_ = c; }
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f) { font_ = f; }
    const std::string& FontName() const { return font_.Name; }
    void SetFontName(const std::string& n) { font_.Name = n; }
    double FontSize() const { return font_.Size; }
    void SetFontSize(double s) { font_.Size = s; }
    bool FontBold() const { return font_.Bold; }
    void SetFontBold(bool on) { font_.Bold = on; }
    bool FontItalic() const { return font_.Italic; }
    void SetFontItalic(bool on) { font_.Italic = on; }
    int FontCount() const;
    std::string Fonts(int i) const;

    using DeviceFactory = std::function<std::unique_ptr<QPagedPaintDevice>(const PrinterObject&)>;
    void SetDeviceFactory(DeviceFactory factory) { factory_ = std::move(factory); }

protected:
    long CanvasForeColor() const override { return foreColor_; }
    long CanvasBackColor() const override { return vbWhite; }
    FontSpec CanvasFont() const override { return font_; }
    void CanvasFontChanged(const FontSpec& f) override { font_ = f; }
    void CanvasForeColorChanged(long c) override { foreColor_ = c; }
    QSize CanvasPixelSize() const override;
    double CanvasDpi() const override;
    QPainter* BeginPaint() override;
    void EndPaint(QPainter*) override {}
    QPaintDevice* MetricsDevice() override;

private:
    void StartDocument();
    // Ends the document; a PDF made in memory is written to its file whole or not at all (keep), the
    // file left as it was on failure. The failure's description, empty when none.
    std::string Finish(bool keep = true);
    QPageLayout Layout() const;

    std::string outputFile_, currentFile_, lastDocument_;
    int orientation_ = vbPRORPortrait, paperSize_ = vbPRPSA4, page_ = 0;
    long foreColor_ = vbBlack;
    FontSpec font_{"Arial", 10};
    DeviceFactory factory_;
    std::unique_ptr<QBuffer> pdfBytes_;  // the PDF being made (before device_, which writes into it)
    std::unique_ptr<QPagedPaintDevice> device_;
    std::unique_ptr<QPainter> painter_;
    QImage metrics_;
};

extern PrinterObject Printer;

}  // namespace forms
