// Drawing on a picture box: the cost of one call, as runs draw point by point. The anchor draws the
// same lines and points leanly: one QPainter kept open on an image of the box's size (1000 x 800
// pixels), the user scale applied by hand.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/forms/Form.h"

namespace {

class PlotForm : public forms::Form {
public:
    PlotForm() : Form("PlotForm") {
        Picture1.Move(0, 0, 15000, 12000);
        Picture1.Scale(-1, 1, 1, -1);
        EnsureLoaded();
    }
    forms::PictureBox Picture1{this, "Picture1"};
};

void BM_PictureLine(benchmark::State& state) {
    PlotForm f;
    double t = 0;
    for (auto _ : state) {
        f.Picture1.LineTo(0.9 * std::cos(t), 0.9 * std::sin(t), forms::vbBlue);
        t += 0.01;
    }
}
BENCHMARK(BM_PictureLine);

void BM_PicturePSet(benchmark::State& state) {
    PlotForm f;
    double t = 0;
    for (auto _ : state) {
        f.Picture1.PSet(0.5 * std::cos(t), 0.5 * std::sin(t));
        t += 0.01;
    }
}
BENCHMARK(BM_PicturePSet);

// The picture box's scale (-1, 1) - (1, -1) on 1000 x 800 pixels.
QPointF AnchorPixel(double x, double y) { return {(x + 1) * 500, (1 - y) * 400}; }

void BM_AnchorPainterLine(benchmark::State& state) {
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::blue, 1));
    QPointF last = AnchorPixel(0, 0);
    double t = 0;
    for (auto _ : state) {
        const QPointF next = AnchorPixel(0.9 * std::cos(t), 0.9 * std::sin(t));
        p.drawLine(last, next);
        last = next;
        t += 0.01;
    }
}
BENCHMARK(BM_AnchorPainterLine);

void BM_AnchorPainterPoint(benchmark::State& state) {
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    double t = 0;
    for (auto _ : state) {
        p.drawPoint(AnchorPixel(0.5 * std::cos(t), 0.5 * std::sin(t)));
        t += 0.01;
    }
}
BENCHMARK(BM_AnchorPainterPoint);

void BM_TextBoxAppend(benchmark::State& state) {
    // A log box that grows to its limit, newest entry first.
    PlotForm f;
    forms::TextBox log(&f, "Warning");
    log.SetMultiLine(true);
    std::string entry(60, 'x');
    for (auto _ : state) {
        std::string text = entry + "\r\n" + log.Text();
        if (text.size() > 60535) text.resize(60535);
        log.SetText(text);
    }
}
BENCHMARK(BM_TextBoxAppend);

}  // namespace

namespace {

class TimedForm : public forms::Form {
public:
    TimedForm() : Form("TimedForm") {
        Timer1.SetInterval(1000);
        EnsureLoaded();
    }
    forms::TimerControl Timer1{this, "Timer1"};
};

// Long computations call DoEvents between steps: its cost when nothing is pending.
void BM_DoEventsWithATimer(benchmark::State& state) {
    if (state.range(0)) forms::EnsureGuiApplication();
    TimedForm f;
    for (auto _ : state) benchmark::DoNotOptimize(forms::DoEvents());
}
BENCHMARK(BM_DoEventsWithATimer)->Arg(0)->Arg(1);

}  // namespace
