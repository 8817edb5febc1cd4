/*
 * Draws an enlarged copy of one drawing window into the zoom picture. The magnifier rectangle
 * ZoomRectangle becomes the zoom picture's scale, and the window's 2D point memory is replayed
 * through BonDraw with coordinates stretched about the rectangle's centre. ZoomWindowReady,
 * ZoomSourceSeen and ZoomFrameEnlarged make the zoom picture's placement happen once per source
 * window and the frame enlargement happen once, until ResetMagnifier clears them. ClearZoomOf
 * blanks the zoom picture when it shows a given window.
 */
#include "aDll/engine3d/Magnifier.h"

#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/plot2d/Pen.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

double ZoomWindowReady = 0;
rt::FixedArray<double, 0, 27> ZoomSourceSeen;
double ZoomFrameEnlarged = 0;

namespace {
// A minimised or maximised drawing window refuses moves and sizes: bring it to normal and back.
void ResetWindowState(FrmGraphesForm& g) {
    const int state = g.WindowState();
    g.SetWindowState(forms::vbNormal);
    g.SetWindowState(state);
}

}  // namespace

void ZoomScroll(short& window, float& trimX, float& trimY) {
    const int s = window;
    // The zoom picture never magnifies itself.
    if (s == kZoomWindow) return;
    FrmGraphesForm& g = frmGraphes();
    forms::PictureBox& zoom = g.img(kZoomWindow);
    // D is the divisor from recorded units to zoom scale units.
    double D = 10000;
    bool retried = false;
    float w = 0, h = 0, cx = 0, cy = 0;
    bool spansOrigin = false;
    // Steps that move or size a window; a unit too small for the picture's scale is retried once
    // with a coarser divisor.
    int step = 0;
    // Step 0 places and prepares the zoom picture, and step 1 sets its scale; a caught error sets
    // the step to resume from.
    for (;;) {
        try {
            if (step == 0) {
                forms::PictureBox& src = g.img(s);
                zoom.SetVisible(true);
                // The picture is moved beside the source, at the source's size, only for a source
                // not yet seen or before any placement.
                if (!(ZoomWindowReady == 1 && ZoomSourceSeen[s] == 1)) {
                    zoom.Move(src.Left() + src.Width(), zoom.Top(), src.Width(), src.Height());
                    ZoomSourceSeen[s] = 1;
                    ZoomWindowReady = 1;
                }
                forms::DoEvents();
                // The tag names the source window, and ClearZoomOf compares against it.
                zoom.SetTag(std::to_string(s));
                zoom.ZOrder(0);
                zoom.Cls();
                zoom.SetAutoRedraw(true);
                forms::DoEvents();
                step = 1;
            }
            if (step == 1) {
                const float dx = static_cast<float>(ZoomRectangle[3] - ZoomRectangle[1]);
                const float dy = static_cast<float>(ZoomRectangle[4] - ZoomRectangle[2]);
                w = static_cast<float>(dx / D);
                h = static_cast<float>(dy / D);
                const float x0 = static_cast<float>(static_cast<float>(ZoomRectangle[1]) / D);
                const float y0 = static_cast<float>(static_cast<float>(ZoomRectangle[2]) / D);
                cx = x0 + w / 2;
                cy = y0 + h / 2;
                // A non-zero trim point replaces the rectangle's centre as the centre of the zoom.
                if (trimX != 0 || trimY != 0) {
                    cx = trimX;
                    cy = trimY;
                }
                // spansOrigin holds when the rectangle covers 0 on both axes, that is, when each
                // product of its edges is at most 0.
                spansOrigin = x0 * (x0 + w) <= 0 && y0 * (y0 + h) <= 0;
                // A rectangle of zero width or zero height draws nothing.
                if (w == 0 || h == 0) return;
                zoom.Scale(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
                if (ZoomFrameEnlarged != 1) {
                    g.SetWidth(g.Width() * 2.07);
                    g.SetHeight(g.Height() * 1.07);
                    g.KeepOnScreen();
                    ZoomFrameEnlarged = 1;
                }
                break;
            }
        } catch (const rt::RuntimeError& e) {
            // Error 384 restores the window state. In step 0 the work goes on from step 1, and in
            // step 1 the loop ends and drawing starts.
            if (e.Number() == 384) {
                ResetWindowState(g);
                if (step == 0) step = 1;  // the sizing step is passed over
                else break;
            } else if (e.Number() == rt::ErrInvalidPropertyValue && !retried) {
                ResetWindowState(g);
                D = 10000000;
                retried = true;
                step = 1;
            } else if (e.Number() == rt::ErrInvalidPropertyValue) {
                throw;
            } else {
                QuietStep([&] { MsgBox("Overload magnifier capacity : " + std::to_string(e.Number()), vbOKOnly); });
                return;
            }
        } catch (const std::exception&) {
            QuietStep([&] { MsgBox("Overload magnifier capacity : 0", vbOKOnly); });
            return;
        }
    }
    double k = 1;
    // A rectangle over the origin is magnified 100 times about 0; otherwise by the slider value /
    // 10 + 1, so a slider at 20 gives 3.
    if (spansOrigin) {
        k = 100;
        cx = 0;
        cy = 0;
    } else {
        k = g.HSzoom.Value() / 10.0 + 1;
        QuietStep([&] { g.Label3.SetCaption("Zoom Coefficient=" + GeneralNumber(k)); });
    }
    const auto& memory = RedrawMemory[s];
    const long count = static_cast<long>(ImageWindowRecords[s].RecordedPoints2D);
    // Coordinates are scaled about the centre: u 30000 with D 10000, cx 2 and k 3 maps to (3 - 2)
    // * 3 + 2 = 5.
    auto mapX = [&](double u) { return (u / D - cx) * k + cx; };
    auto mapY = [&](double u) { return (u / D - cy) * k + cy; };
    // Points 2 to count are replayed; point 1 is used only as the start of a segment.
    for (long i = 2; i <= count; ++i) {
        QuietStep([&] {
            const RedrawPoint& p = memory.at(static_cast<std::size_t>(i - 1));
            // A 1 in field 2 draws a segment from the previous point; otherwise BonDraw is called
            // in mode 0 at the point alone. Fields 3 to 5 pass through unchanged.
            if (p[2] == 1) {
                const RedrawPoint& q = memory.at(static_cast<std::size_t>(i - 2));
                BonDraw(kZoomWindow, 1, 2, mapX(q[0]), mapY(q[1]), p[3], p[4], p[5], mapX(p[0]), mapY(p[1]));
            } else {
                BonDraw(kZoomWindow, 1, 0, mapX(p[0]), mapY(p[1]), p[3], p[4], p[5]);
            }
        });
    }
}

void ClearZoomOf(int window) {
    forms::PictureBox& zoom = frmGraphes().img(kZoomWindow);
    // Nothing happens for the zoom window itself, or when the zoom picture shows another window.
    if (window != kZoomWindow && zoom.Tag() == std::to_string(window)) zoom.Cls();
}

void ResetMagnifier() {
    // After a reset, the next ZoomScroll places the zoom picture again and enlarges the frame once
    // more.
    ZoomWindowReady = 0;
    ZoomSourceSeen.Fill(0);
    ZoomFrameEnlarged = 0;
}
