// Picking a transfer on a panel and enlarging a panel; the "Update" box with its day steps and plot
// button, the Go-duration slider, the duration labels and the two Run buttons.
#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "platform/forms/TagMark.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/BoxNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

// A failed statement is logged under the handler's name and the next one runs.
auto ReportHandlerFail(const char* handler) {
    return [handler](const std::exception& e) {
        UserWarning(std::string("_") + handler + " fail (" + e.what() + ")");
    };
}

}  // namespace

// ---- picking ----

void FrmPorkchopForm::PickPanel(int n, int Button, double x, double y) {
    if (n < 0 || n > 8) return;
    // Only the left button picks: a pointer passing over a panel leaves the picked point, and the leg
    // it belongs to, as they are.
    if (Button != 1) return;
    // While the picked transfer's preview draws, the pointer (the button let go, a move with it held)
    // changes neither the pick nor its texts: they stay those of the transfer being drawn.
    if (TransferPreviewBusy != 0) return;
    forms::PictureBox& panel = pic1(n);
    ReportedStep(ReportHandlerFail("pic1_MouseMove"), [&] {
        shpInd(2 * n).SetVisible(true);
        shpInd(2 * n + 1).SetVisible(true);
        // Each line runs from the point to an edge of the panel.
        shpInd(2 * n).SetPoints(x, y, x, y - panel.ScaleTop());
        shpInd(2 * n + 1).SetPoints(x, y, x - panel.ScaleLeft(), y);
    });
    lblDat.SetVisible(true);
    lblDat.ZOrder(0);
    Frame1.SetVisible(true);
    Frame1.ZOrder(0);
    // The pick ends with the box's tag empty, on every path.
    const forms::TagMark inUse(lblDatManual, "OnUse", forms::TagMark::Clear);
    panel.SetFontSize(10);
    panel.SetFontBold(true);
    panel.SetForeColor(forms::RGB(200, 50, 100));
    // A point on a day outside the calendar (1 1 100 to 31 12 9999) shows no date for that day:
    // the boxes never keep the previous pick's dates beside the point evaluated now.
    ReportedStep(ReportHandlerFail("pic1_MouseMove"), [&] {
        const float days = std::fabs(static_cast<float>(y) - static_cast<float>(x));
        lblDat.SetCaption("Travel between " + CalendarDateText(x, "dd mmm yyyy") + " and  " +
                          CalendarDateText(y, "dd mmm yyyy") + "   Duration (days):" + FormatPattern(days, " # ##0.") +
                          "   Duration (months):" + FormatPattern(days / 30, " #0.#"));
    });
    ReportedStep(ReportHandlerFail("pic1_MouseMove"), [&] {
        lblDatManual.SetText(rt::IsCalendarDay(x) && rt::IsCalendarDay(y)
                                 ? PanelDatesText(x, y)
                                 : CalendarDateText(x, "dd mm yyyy") + " @ " + CalendarDateText(y, "dd mm yyyy"));
    });
    // The return panels show the return leg with the axes exchanged.
    PickDepartureDate = ReturnPanel(n) ? y : x;
    PickArrivalDate = ReturnPanel(n) ? x : y;
    Check1.SetValue(forms::vbUnchecked);
    Check1.SetTag(n > 5 ? "AR" : n > 2 ? "R" : "");
    Check1.SetValue(forms::vbGrayed);
}

void FrmPorkchopForm::pic1_MouseDown(int Index, int Button, double X, double Y) {
    PickPanel(Index, Button, X, Y);
    if (Button == 1 && PorkchopOnlyMode == 1) {
        Command4(4).SetTag("");
        Check1.SetValue(forms::vbChecked);
    }
}

void FrmPorkchopForm::Check1_Click() { EvaluatePickedTransfer(); }

// ---- zoom ----

void FrmPorkchopForm::TogglePanelZoom(int n) {
    forms::PictureBox& panel = pic1(n);
    if (PanelGeometrySaved[n] == 0) {
        PanelSavedHeight[n] = panel.Height();
        PanelSavedWidth[n] = panel.Width();
        PanelSavedTop[n] = panel.Top();
        PanelSavedLeft[n] = panel.Left();
        PanelGeometrySaved[n] = 1;
    }
    Option2(LastPorkchopOption).SetTag("pic");
    if (!panel.Tag().empty()) {
        panel.Move(PanelSavedLeft[n], PanelSavedTop[n], PanelSavedWidth[n], PanelSavedHeight[n]);
        panel.SetTag("");
    } else {
        panel.Move(0, 0, Width() * 0.97, Height() * 0.8891);
        panel.SetTag("deja");
        panel.ZOrder(0);
        ZoomedPanel = n;
    }
    Option2_Click(LastPorkchopOption);
    Option2(LastPorkchopOption).SetTag("");
}

void FrmPorkchopForm::pic1_DblClick(int Index) {
    if (Index >= 0 && Index <= 8) TogglePanelZoom(Index);
}

void FrmPorkchopForm::pic1_KeyDown(int Index, int& KeyCode, int Shift) {
    if (Index < 0 || Index > 8) return;
    pic1(Index).SetAutoRedraw(true);
    if (Shift == 1) {
        pic1(Index).SetBackColor(forms::vbWhite);
        TogglePanelZoom(Index);
    } else if (KeyCode == 17) {
        pic1(Index).SetBackColor(PanelBackColor);
        TogglePanelZoom(Index);
    }
}

// ---- the "Update" box ----

void FrmPorkchopForm::lblDatManual_Change() {
    if (!lblDatManual.Tag().empty()) return;
    const PanelDates dates = ParsePanelDates(lblDatManual.Text());
    // The dates are those of the panel's axes: a return panel gives them in the other order.
    const bool exchanged = ReturnPanel(SelectedPanelIndex);
    if (dates.first) (exchanged ? PickArrivalDate : PickDepartureDate) = *dates.first;
    if (dates.second) (exchanged ? PickDepartureDate : PickArrivalDate) = *dates.second;
    Check1.SetValue(forms::vbUnchecked);
    Check1.SetValue(forms::vbGrayed);
}

void FrmPorkchopForm::lblDatManual_LostFocus() { Check1.SetValue(forms::vbChecked); }

void FrmPorkchopForm::StepDate(int k) {
    double step = (k == 0 || k == 2) ? 1 : -1;
    if (Check6.Value() == forms::vbChecked) step *= 10;
    if (!lblDatManual.Tag().empty()) return;
    const PanelDates dates = ParsePanelDates(lblDatManual.Text());
    if (!dates.first || !dates.second) {
        UserWarning("_Command4_Click: the dates \"" + lblDatManual.Text() + "\" cannot be read (D M Y @ D M Y)");
        return;
    }
    double first = *dates.first, second = *dates.second;
    // On the return panels the buttons under a date move the other axis.
    const bool moveFirst = (k <= 1) != ReturnPanel(SelectedPanelIndex);
    (moveFirst ? first : second) += step;
    // A step out of the days the box can write (1 1 100 to 31 12 9999) leaves the dates as they are.
    // The range is checked here: the date texts still take the midnight past each end, which the box
    // would read back as another day or not at all.
    if (!rt::IsCalendarDay(first) || !rt::IsCalendarDay(second)) {
        UserWarning("_Command4_Click: the dates \"" + lblDatManual.Text() + "\" cannot move out of 1 1 100 to 31 12 9999");
        return;
    }
    const std::string stepped = PanelDatesText(first, second);
    // The box is written as the pick writes it, so the one pick below computes the transfer once.
    {
        const forms::TagMark inUse(lblDatManual, "OnUse");
        lblDatManual.SetText(stepped);
    }
    const int panel = static_cast<int>(SelectedPanelIndex);
    PickPanel(panel, 1, static_cast<float>(first), static_cast<float>(second));
}

void FrmPorkchopForm::Command4_Click(int Index) {
    if (Index >= 0 && Index <= 3) {
        StepDate(Index);
    } else if (Index == 4) {
        Command4(4).SetCaption("Plot");
        NoPreviewPlot = 0;
        Check1.SetValue(forms::vbUnchecked);
        Check1.SetValue(forms::vbChecked);
    }
}

void FrmPorkchopForm::Command4_GotFocus(int Index) {
    if (Index != 4) return;
    NoPreviewPlot = 0;
    Command4(4).SetCaption("Plot");
    Command4(4).SetTag("busy");
}

void FrmPorkchopForm::Command4_MouseMove(int Index) {
    if (Index != 4 || Command4(4).Tag() == "busy") return;
    NoPreviewPlot = 1;
    Command4(4).SetCaption("NoPlot");
}

void FrmPorkchopForm::Check6_Click() {
    const bool ten = Check6.Value() == forms::vbChecked;
    const char* tens[4] = {"+10", "-10", "+10", "-10"};
    const char* ones[4] = {"+1", "-1", "+1", "-1"};
    for (int k = 0; k <= 3; ++k) Command4(k).SetCaption(ten ? tens[k] : ones[k]);
    if (ten) {
        Check1.SetValue(forms::vbChecked);
        EvaluatePickedTransfer();
    }
}

void FrmPorkchopForm::Command3_Click() {
    Check1.SetValue(forms::vbUnchecked);
    Check1.SetValue(forms::vbChecked);
}

// ---- the Go-duration slider and the duration labels ----

void FrmPorkchopForm::Text14_Change() {
    // A duration beyond the range of numbers is named to the user and leaves the slider as it was.
    const auto typed = BoxPlainNumber({Text14, "Duration Go"});
    if (!typed) return;
    const double days = *typed;
    HScroll1.SetTag("feed");
    // The slider stops at 600 days: a longer duration puts it at its end.
    if (days >= 30) ReportedStep(ReportHandlerFail("Text14_Change"), [&] { HScroll1.SetValue(static_cast<int>(std::min(rt::Round(days), 600.0))); });
    HScroll1.SetTag("");
}

void FrmPorkchopForm::HScroll1_Change() {
    Option2(LastPorkchopOption).SetTag("pic");
    Option2(14).SetValue(true);
    if (HScroll1.Tag().empty()) {
        Text14.SetText(rt::CStr(static_cast<double>(HScroll1.Value())));
        FrmEllipse().Texte3.SetText(rt::CStr(PorkchopStartJD));
        Option2(14).SetValue(true);
        Option2(LastPorkchopOption).SetValue(true);
    }
    Option2(LastPorkchopOption).SetTag("");
}

void FrmPorkchopForm::Label8_Click(int Index) {
    const char* stay = "Number days on planet (click)";
    const char* ret = "Duration Return days (click)";
    const char* stayHint = "This is the number of days to spend on the planet. ";
    const char* returnHint = "This is the fixed value for the way Return from the planet. ";
    if (Index == 1) {
        StayLabelClicks += 1;
        const bool odd = std::fmod(StayLabelClicks, 2) != 0;
        Label8(1).SetCaption(odd ? ret : stay);
        Text15.SetToolTipText(odd ? returnHint : stayHint);
    } else if (Index == 0) {
        GoLabelClicks += 1;
        if (std::fmod(GoLabelClicks, 2) == 0) {
            Label8(0).SetCaption("Duration Go; number of turns (click)");
            Text14.SetToolTipText("This is the fixed value for the way Go to the planet. ");
        } else if (std::fmod(StayLabelClicks, 2) != 0) {
            Label8(0).SetCaption(stay);
            Text14.SetToolTipText(stayHint);
        } else {
            Label8(0).SetCaption(ret);
            Text14.SetToolTipText(returnHint);
        }
    }
}

void FrmPorkchopForm::Command2_Click() {
    int i = 0;
    while (i <= 6 && !Option2(i).Value()) ++i;
    if (i == 6) return;
    Option2(14).SetValue(true);
    Option2(i).SetValue(true);
}
