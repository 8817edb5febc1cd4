#include "platform/forms/Printer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"

namespace forms {

PrinterObject Printer;

namespace {
constexpr int kPdfDpi = 600;

QPageSize::PageSizeId PageId(int paperSize) {
    switch (paperSize) {
    case vbPRPSLetter: return QPageSize::Letter;
    case vbPRPSLegal: return QPageSize::Legal;
    case vbPRPSA3: return QPageSize::A3;
    case vbPRPSA5: return QPageSize::A5;
    default: return QPageSize::A4;
    }
}

// A new file name in the current folder, numbered when one of that name exists.
QString DefaultOutputFile() {
    const QString stem = QStringLiteral("LumavPrint-") + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss");
    QString name = stem + ".pdf";
    for (int n = 2; QFileInfo::exists(name); ++n) name = stem + "-" + QString::number(n) + ".pdf";
    return QDir::current().absoluteFilePath(name);
}
}  // namespace

PrinterObject::PrinterObject() = default;

PrinterObject::~PrinterObject() {
    // A document left open at the end of the program is finished, as the spooler did; once Qt
    // is gone it can only be dropped.
    if (!painter_) return;
    if (QCoreApplication::instance()) {
        Finish();
    } else {
        (void)painter_.release();
        (void)device_.release();
    }
}

void PrinterObject::SetOutputFile(const std::string& path) { outputFile_ = path; }

std::string PrinterObject::DeviceName() const { return factory_ ? "Printer" : "PDF"; }

QPageLayout PrinterObject::Layout() const {
    return QPageLayout(QPageSize(PageId(paperSize_)),
                       orientation_ == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void PrinterObject::SetOrientation(int orientation) {
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape)
        rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    orientation_ = orientation;
    if (device_) device_->setPageLayout(Layout());  // from the next page on
}

void PrinterObject::SetPaperSize(int size) {
    if (size < 1 || size > 41) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    paperSize_ = size;
    if (device_) device_->setPageLayout(Layout());
}

double PrinterObject::Width() const { return Layout().fullRect(QPageLayout::Millimeter).width() * 1440.0 / 25.4; }
double PrinterObject::Height() const { return Layout().fullRect(QPageLayout::Millimeter).height() * 1440.0 / 25.4; }

double PrinterObject::CanvasDpi() const {
    if (device_ && factory_) return device_->logicalDpiX();
    return kPdfDpi;
}

// The PDF page from its size in millimetres (Qt's own pixel rect rounds through whole points).
QSize PrinterObject::CanvasPixelSize() const {
    if (device_ && factory_) return QSize(device_->width(), device_->height());
    const QRectF mm = Layout().fullRect(QPageLayout::Millimeter);
    return QSize(static_cast<int>(std::lround(mm.width() * kPdfDpi / 25.4)),
                 static_cast<int>(std::lround(mm.height() * kPdfDpi / 25.4)));
}

QPaintDevice* PrinterObject::MetricsDevice() {
    if (device_) return device_.get();
    if (metrics_.isNull()) {
        metrics_ = QImage(1, 1, QImage::Format_RGB32);
        const int dpm = static_cast<int>(kPdfDpi / 0.0254 + 0.5);
        metrics_.setDotsPerMeterX(dpm);
        metrics_.setDotsPerMeterY(dpm);
    }
    return &metrics_;
}

void PrinterObject::StartDocument() {
    if (factory_) {
        device_ = factory_(*this);
        currentFile_.clear();
    }
    if (!device_) {
        currentFile_ = outputFile_.empty() ? DefaultOutputFile().toStdString() : outputFile_;
        // A file that cannot be written is refused at the start, as opening it would be.
        const QFileInfo target(QString::fromStdString(currentFile_));
        if (!QFileInfo(target.absolutePath()).isWritable() || (target.exists() && !target.isWritable()))
            rt::Raise(rt::ErrPathFileAccess, "Path/File access error");
        // The document is made in memory and written to its file only once whole (Finish).
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        auto writer = std::make_unique<QPdfWriter>(pdfBytes_.get());
        writer->setResolution(kPdfDpi);
        writer->setCreator(QStringLiteral("LumavOrbital"));
        writer->setPageLayout(Layout());
        device_ = std::move(writer);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        painter_.reset();
        device_.reset();
        pdfBytes_.reset();
        rt::Raise(rt::ErrPathFileAccess, "Path/File access error");
    }
    page_ = 1;
}

QPainter* PrinterObject::BeginPaint() {
    if (!painter_) StartDocument();
    return painter_.get();
}

void PrinterObject::NewPage() {
    if (!painter_) StartDocument();
    device_->newPage();
    ++page_;
    SetCurrentX(0);
    SetCurrentY(0);
}

std::string PrinterObject::Finish(bool keep) {
    painter_->end();
    painter_.reset();
    device_.reset();
    page_ = 0;
    if (!pdfBytes_) return {};
    const QByteArray bytes = pdfBytes_->data();
    pdfBytes_.reset();
    if (!keep) return {};
    try {
        rt::WriteWholeFile(currentFile_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void PrinterObject::EndDoc() {
    if (!painter_) return;
    const std::string failure = Finish();
    if (!failure.empty()) {
        try {
            MsgBox("The printed document " + currentFile_ + " could not be written (" + failure +
                       "); the file is as it was.",
                   vbOKOnly + vbExclamation, "Printing failed");
        } catch (const std::exception&) {
            NoteFailureReported();  // a box that cannot be shown still counts
        }
        SetCurrentX(0);
        SetCurrentY(0);
        return;
    }
    lastDocument_ = currentFile_;
    SetCurrentX(0);
    SetCurrentY(0);
}

void PrinterObject::KillDoc() {
    if (!painter_) return;
    // The document was only ever in memory: the file of that name, if any, is not the abandoned one's.
    Finish(false);
}

int PrinterObject::FontCount() const { return static_cast<int>(FontFamilyList().size()); }

std::string PrinterObject::Fonts(int i) const {
    const QStringList families = FontFamilyList();
    if (i < 0 || i >= families.size()) return {};
    return families[i].toStdString();
}

}  // namespace forms
