/*
 * Draws the toolbar's icons as vector shapes into a transparent square image of any size. Every
 * shape is laid out on a 16-unit grid that the painter scales to the requested size. Each key
 * selects one drawing; an unknown key gives a null image. Arrow draws a shaft with a triangular
 * head. Magnifier draws a lens and a handle, then restores the pen that ToolbarIcon uses.
 */
#include "aDll/api/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Drawn on a 16-unit grid and scaled to the image size.
void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The length has a floor so that a zero-length arrow does not divide by zero.
    const double len = std::max(1e-9, std::hypot(d.x(), d.y()));
    // u is the unit direction and n is u turned a quarter turn. From (8,8) to (8,1): u = (0,−1)
    // and n = (1,0), so the head's corners are (8,1), (10,4) and (6,4).
    const QPointF u = d / len, n(-u.y(), u.x());
    p.drawPolygon(QPolygonF({to, to - 3 * u + 2 * n, to - 3 * u - 2 * n}));
}

void Magnifier(QPainter& p) {
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 9), QPointF(14, 14));
    // Puts back the default pen, since the painter keeps its state for the branch that called
    // this.
    p.setPen(QPen(Qt::black, 1.2));
}

}  // namespace

QImage ToolbarIcon(const std::string& key, int size) {
    // Filled transparent so that anything the shapes do not cover stays clear.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A size of 32 scales by 2, so the grid point (8,8) lands on pixel (16,16).
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(Qt::black, 1.2));
    // The black brush fills arrowheads and polygons unless a branch sets another brush.
    p.setBrush(Qt::black);
    const QColor blue(40, 80, 200), red(200, 40, 40), green(30, 140, 60);
    if (key == "select") {  // the pointer that moves and orients
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(3, 1), QPointF(3, 13), QPointF(6, 10), QPointF(9, 15), QPointF(11, 14),
                                 QPointF(8, 9), QPointF(12, 9)}));
    } else if (key == "pan") {  // arrows to the four sides
        for (const QPointF& to : {QPointF(8, 1), QPointF(8, 15), QPointF(1, 8), QPointF(15, 8)})
            Arrow(p, QPointF(8, 8), to);
    } else if (key == "zoom") {
        p.setBrush(Qt::NoBrush);
        Magnifier(p);
    } else if (key == "zminus" || key == "zplus") {  // plot size: a frame with minus or plus
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        // The bar is green for plus and red for minus; only plus adds the vertical stroke.
        p.setPen(QPen(key == "zplus" ? green : red, 2.2));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        if (key == "zplus") p.drawLine(QPointF(8, 4), QPointF(8, 12));
    } else if (key == "lightback") {  // the background colour: a swatch half light, half dark
        p.setBrush(QColor(255, 255, 200));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(QColor(128, 128, 255));
        p.drawPolygon(QPolygonF({QPointF(14.5, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
    } else if (key == "stop") {  // the automatic rotation: a circular arrow crossed out
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(blue, 1.6));
        // Angles are in sixteenths of a degree: the arc runs 280° from 30°, leaving a gap where
        // the arrowhead is drawn.
        p.drawArc(QRectF(2, 2, 12, 12), 30 * 16, 280 * 16);
        p.setBrush(blue);
        p.drawPolygon(QPolygonF({QPointF(13.5, 3), QPointF(14.5, 8), QPointF(10, 6)}));
        p.setPen(QPen(red, 1.8));
        p.drawLine(QPointF(3, 13), QPointF(13, 3));
    } else if (key == "frozenstart") {  // stop the redraw: pause bars
        // Without a pen, the bars are just the black brush's fill.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3, 2, 3.5, 12));
        p.drawRect(QRectF(9.5, 2, 3.5, 12));
    } else if (key == "optcub") {  // cubic view: a cube
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 5.5, 9, 9));
        // The open outline adds the top and right faces to the front square.
        p.drawPolyline(QPolygonF({QPointF(1.5, 5.5), QPointF(5.5, 1.5), QPointF(14.5, 1.5), QPointF(14.5, 10.5),
                                  QPointF(10.5, 14.5)}));
        p.drawLine(QPointF(10.5, 5.5), QPointF(14.5, 1.5));
    } else if (key == "lumavxyz") {  // the ISO orientation: three axes
        p.setPen(QPen(red, 1.4));
        p.setBrush(red);
        Arrow(p, QPointF(7, 9), QPointF(15, 13));
        p.setPen(QPen(green, 1.4));
        p.setBrush(green);
        Arrow(p, QPointF(7, 9), QPointF(1, 14));
        p.setPen(QPen(blue, 1.4));
        p.setBrush(blue);
        Arrow(p, QPointF(7, 9), QPointF(7, 1));
    } else if (key == "lumavxy") {  // orientations in turn: two axes and a turning arrow
        p.setPen(QPen(red, 1.4));
        p.setBrush(red);
        Arrow(p, QPointF(2, 14), QPointF(14, 14));
        p.setPen(QPen(green, 1.4));
        p.setBrush(green);
        Arrow(p, QPointF(2, 14), QPointF(2, 2));
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::NoBrush);
        // A half circle over the axes, from 0° to 180°, with its head at the right end.
        p.drawArc(QRectF(5, 3, 9, 9), 0, 180 * 16);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(14, 7.5), QPointF(12, 5.5), QPointF(15.5, 5.5)}));
    } else if (key == "imgspot") {  // copy to the clipboard
        p.setBrush(QColor(200, 160, 100));
        p.drawRect(QRectF(2.5, 2.5, 11, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 5.5, 7, 8));
        p.setBrush(Qt::gray);
        p.drawRect(QRectF(5.5, 1, 5, 3));
    } else if (key == "movieframes") {  // movie frames: a film strip
        p.setBrush(Qt::black);
        p.drawRect(QRectF(1, 2, 14, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Four sprocket holes along each edge, 3.5 units apart, at x = 2, 5.5, 9 and 12.5.
        for (int i = 0; i < 4; ++i) {
            p.drawRect(QRectF(2 + 3.5 * i, 3, 2, 1.5));
            p.drawRect(QRectF(2 + 3.5 * i, 11.5, 2, 1.5));
        }
        p.setBrush(QColor(120, 180, 255));
        p.drawRect(QRectF(2.5, 5.5, 5, 5));
        p.drawRect(QRectF(8.5, 5.5, 5, 5));
    } else if (key == "tile") {  // plots as tiles
        p.setBrush(Qt::white);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) p.drawRect(QRectF(1.5 + 7 * i, 1.5 + 7 * j, 6, 6));
    } else if (key == "cascade") {  // plots in cascade
        p.setBrush(Qt::white);
        // The squares are offset by 3 units; each one drawn later covers the lines of the one
        // before it with its white fill.
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(1.5 + 3 * i, 1.5 + 3 * i, 8, 8));
    } else {
        // An unknown key returns a null QImage, so the caller must check isNull.
        return {};
    }
    return image;
}
