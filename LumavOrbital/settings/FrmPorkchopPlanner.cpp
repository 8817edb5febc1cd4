// The planner's click: the preamble every click shares, the reset of a departure click, and the run
// of an arrival click (window layout, go leg with its minimum searches, return leg, go-and-return
// trip) with the contour panels each leg draws; and the quantity choice.
#include <cmath>
#include <exception>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "platform/forms/System.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/BoxNumbers.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/NumberLists.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/Vectors.h"

namespace {

// Option2_Click compares the orbit form's start-date box with this value; a start below it is
// replaced before the epoch is read.
constexpr double kFirstJulianDay = 1721058;  // 1 January of year 0
// Back colour put on the orbit form's year box when the start date is replaced; ArrivalClick sets
// the box back to white at the end of a full run.
constexpr long kYearWarningColour = 170;
// Form size for a run, set by ArrivalClick; DepartureClick puts back the size saved on the first
// planner click.
constexpr double kRunHeight = 11270, kRunWidth = 15600;

// A failed statement of the planner is logged with what it was doing, and the next one runs.
auto ReportPlannerFail(const char* what) {
    // Each planner step, in whatever method it runs, is logged under "_Option2_Click" with the
    // step's name. ArrivalClick and GoLeg test ReportedStep's result to stop after a failed step.
    return [what](const std::exception& e) {
        UserWarning(std::string("_Option2_Click fail: ") + what + " (" + e.what() + ")");
    };
}

// The box text goes through ValText; what it gives for text that is not a number is up to ValText.
double Number(const forms::Control& box) { return ValText(box.Text()); }

// Sizes one leg's arrays, all from index 1: the two date lists get rows and columns entries and
// the three grids are rows by columns. For example, 72 departures and 171 arrivals give grids of
// 72 by 171.
void DimensionSet(rt::DynArray<double>& first, rt::DynArray<double>& second, rt::DynArray2<double>& a,
                  rt::DynArray2<double>& b, rt::DynArray2<double>& c, double rows, double columns) {
    const long r = rt::CLng(rows), s = rt::CLng(columns);
    first.ReDim(1, r);
    second.ReDim(1, s);
    a.ReDim(1, r, 1, s);
    b.ReDim(1, r, 1, s);
    c.ReDim(1, r, 1, s);
}

}  // namespace

// Index 0 to 6 are arrival buttons and 7 to 14 departure buttons. The order is fly-by naming
// first, then the two refusals, then Preamble, and only then the selected-button check.
void FrmPorkchopForm::Option2_Click(int Index) {
    if (Index < 0 || Index > 14) return;
    // Check8_Click tags buttons 0 to 6 "busy" while the fly-by box is ticked, so these clicks
    // never start the planner.
    if (Option2(Index).Tag() == "busy") {
        // Fly-by mode: the click only names the body.
        ReportedStep(ReportPlannerFail("body number"), [&] {
            // The body number goes both into Text26 and into Check8's tag.
            const std::string number = rt::CStr(PlanetNumber(rt::Trim(Option2(Index).Caption())));
            Text26.SetText(number);
            Check8.SetTag(number);
        });
        return;
    }
    // The grid routines let window events run; a click meanwhile must not re-dimension their arrays.
    if (TransferScanBusy != 0) {
        UserWarning("_Option2_Click: a porkchop grid is being computed, click ignored");
        return;
    }
    // The grids start from the orbit form's date, which becomes the case's epoch and day count, and
    // a running job reads both: the planner computes once the job has ended.
    if (JobRunning()) {
        UserWarning("_Option2_Click: a job is running, click ignored");
        return;
    }
    Preamble(Index);
    // Preamble has already run, even for a button that is not now selected; only a selected button
    // goes on to the run.
    if (!Option2(Index).Value()) return;
    FrmEllipseForm& orbit = FrmEllipse();
    ReportedStep(ReportPlannerFail("window start"), [&] {
        // A start too early for the calendar routines is replaced by a fixed Julian day, and the
        // year box is marked so the user sees the change.
        if (Number(orbit.Texte3) < kFirstJulianDay) {
            orbit.Texte3.SetText("2456294");
            orbit.Texte4(2).SetBackColor(kYearWarningColour);
            forms::DoEvents();
            orbit.Texte4(2).SetToolTipText(" The Year cannot be negative for performing the current feature");
        }
    });
    ReportedStep(ReportPlannerFail("epoch"), [&] {
        // The epoch always comes from the orbit form's box. PorkchopStartJD keeps the first start
        // when the click comes from the zoom or the slider (the "pic" tag), so HScroll1_Change can
        // write that start back.
        DEL.JulianDayT0 = Number(orbit.Texte3);
        if (Option2(LastPorkchopOption).Tag() != "pic") PorkchopStartJD = DEL.JulianDayT0;
        double year = 0, month = 0, day = 0;
        // The round trip through the calendar gives StartDayCount, the day count that every leg
        // passes as its first departure day.
        JDToCalendar(DEL.JulianDayT0, year, month, day);
        CalendarToJD(year, month, day, DEL.JulianDayT0, StartDayCount);
    });
    orbit.Frame1.SetCaption("");
    // The size is saved only on the first click, so later run-sized clicks do not overwrite it.
    if (FormSizeSaved == 0) {
        FormSizeSaved = 1;
        SavedFormHeight = Height();
        SavedFormWidth = Width();
    }
    if (Index >= 7)
        DepartureClick();
    else
        ArrivalClick(Index);
}

// The orbit focus is set to the Sun before each click. A list without a Sun throws, the failure is
// logged, and the focus is left as it was.
void FrmPorkchopForm::Preamble(int Index) {
    FrmEllipseForm& orbit = FrmEllipse();
    orbit.Cadre1.SetVisible(false);
    Text25.SetVisible(true);
    ReportedStep(ReportPlannerFail("focus Sun"), [&] {
        forms::ComboBox& focus = orbit.ListeModifiable1;
        int sun = -1;
        for (int i = 0; i < focus.ListCount() && sun < 0; ++i)
            if (TrimUcase(focus.List(i)) == "SUN") sun = i;
        if (sun < 0) throw rt::RuntimeError(383, "the focus list has no Sun");
        focus.SetListIndex(sun);
        focus.SetBackColor(forms::vbWhite);
    });
    for (int i = 0; i <= 13; ++i) Option2(i).SetVisible(true);
    // A body cannot be both ends of the transfer.
    for (int i = 8; i <= 12; ++i) {
        // Departure buttons 8 to 12 map to arrival buttons 0, 1, 2, 4 and 5 (for example 11 maps
        // to 4), skipping arrival 3. The selected departure's arrival twin is unselected and
        // hidden.
        forms::OptionButton& arrival = Option2(i <= 10 ? i - 8 : i - 7);
        if (Option2(i).Value()) {
            arrival.SetValue(false);
            arrival.SetVisible(false);
        } else {
            arrival.SetVisible(true);
        }
    }
    // These four are hidden after the loop above has shown them, so they stay hidden whatever the
    // departure is.
    for (int i : {3, 6, 7, 13}) Option2(i).SetVisible(false);
    // This is the focus after the Sun step; if that step failed, it is whatever the list showed.
    PorkchopFocusName = orbit.ListeModifiable1.Text();
    (void)Index;
}

// GridsReady set to 0 makes the next arrival click compute fresh grids instead of only redrawing
// them.
void FrmPorkchopForm::DepartureClick() {
    SetHeight(SavedFormHeight);
    SetWidth(SavedFormWidth);
    GridsReady = 0;
    for (int i = 0; i <= 6; ++i) Option2(i).SetValue(false);
}

// The departure body is the first selected departure button from 7 to 13, or button 14's caption
// when none of them is selected. The same body at both ends ends the click before anything
// changes.
void FrmPorkchopForm::ArrivalClick(int Index) {
    FrmEllipseForm& orbit = FrmEllipse();
    const bool earthFocus = TrimUcase(PorkchopFocusName) == "EARTH";
    orbit.Text13.SetVisible(true);
    // The log reaches from its place to the form's right edge, its lines as wide as the form allows.
    const double logLeft = earthFocus ? 4560 : 0;
    orbit.Text13.Move(logLeft, orbit.Text13.Top(), orbit.ScaleWidth() - logLeft, orbit.Text13.Height());
    ToBodyName = Option2(Index).Caption();
    FromBodyName = Option2(14).Caption();
    for (int i = 7; i <= 13; ++i)
        if (Option2(i).Value()) {
            FromBodyName = Option2(i).Caption();
            break;
        }
    if (FromBodyName == ToBodyName) return;

    const bool periods = ReportedStep(ReportPlannerFail("periods"), [&] {
        double gm = 0, radius = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete(FromBodyName, gm, radius, parent, FromPeriodDays, num);
        TypeSelectionPlanete(ToBodyName, gm, radius, parent, ToPeriodDays, num);
        // With an Earth focus, the departure period becomes that of the orbit form's orbit. The
        // semi-major axis is the mean of the two altitude boxes plus the body radius; for example,
        // altitudes 200 and 400 with radius 6378 give 6678. The period in days is then
        // 2π√(a³/gm)/86400.
        if (earthFocus) {
            double period = 0;
            TypeSelectionPlanete(PorkchopFocusName, gm, radius, parent, period, num);
            const double a = (Number(orbit.Text1) + Number(orbit.Text2)) / 2 + radius;
            FromPeriodDays = std::sqrt(a * a * a / gm) * 2 * Pi / 86400;
        }
    });
    // An empty synodic period, or a failed period step, stops the click before any grid is sized.
    const std::optional<double> synodic = SynodicPeriod(FromPeriodDays, ToPeriodDays);
    if (!periods || !synodic) {
        // Without this run's synodic period there is no window to lay out.
        UserWarning("_Option2_Click fail: no synodic period between " + FromBodyName + " and " + ToBodyName +
                    " (periods " + rt::CStr(FromPeriodDays) + " and " + rt::CStr(ToPeriodDays) + " days)");
        return;
    }
    SynodicDays = *synodic;
    // Zoom, slider and Command2 re-runs go through this remembered arrival button.
    LastPorkchopOption = Index;

    // Once grids exist, a click that can redraw the zoomed panel goes no further.
    if (RedrawOnly()) return;

    // 72 departures span one synodic period; for example, 780 synodic days give a step of about
    // 10.8 days. An arrival name starting with "J" gets 500 durations instead of 100, so there are
    // 571 arrival columns instead of 171. Durations start at 40 days.
    DepartureCount = 72;
    DurationCount = ToBodyName.substr(0, 1) == "J" ? 500 : 100;
    ArrivalCount = DurationCount + DepartureCount - 1;
    DepartureStepDays = SynodicDays / DepartureCount;
    FirstDurationDays = 40;
    SetHeight(kRunHeight);
    SetWidth(kRunWidth);
    ReportedStep(ReportPlannerFail("turns"), [&] { TurnCount = Number(Text16); });
    Check8.SetVisible(true);
    // Each leg computes only while GridsReady is 0. Setting it to 1 afterwards makes later clicks
    // only draw, until a departure click resets it.
    if (Check2.Value() == forms::vbChecked) GoLeg();
    if (Check3.Value() == forms::vbChecked) ReturnLeg();
    if (Check4.Value() == forms::vbChecked) GoReturnTrip();
    GridsReady = 1;
    Command2.SetVisible(true);
    orbit.Texte4(2).SetBackColor(forms::vbWhite);
}

// Quantity and level values of this click, and the redraw of the zoomed panel when the grids are
// there. True when the click ends with that redraw.
bool FrmPorkchopForm::RedrawOnly() {
    // These values set the quantity and its contour levels for PlotLevelLines. Option3(0) selects
    // Vinfinity in m/s with 10 levels; otherwise it is the declination in degrees with 12 levels.
    DvUnits = " # m/s";
    TotalCaption = " Vinfinity " + FromBodyName + "+ Vinfinity " + ToBodyName;
    if (Option3(0).Value()) {
        QuantityFlag = 1;
        QuantityUnits = " # m/s";
        QuantityName = "Vinfinity";
        LevelLowFactor = 1.05;
        LevelHighFactor = 0.2;
        LevelCount = 10;
    } else {
        QuantityFlag = 0;
        QuantityUnits = " # °";
        QuantityName = "Declinaison of Vinfinity";
        LevelLowFactor = 0.5;
        LevelHighFactor = 0.5;
        LevelCount = 12;
    }
    if (GridsReady != 1) return false;
    PanelFirstDate = -1;
    // Panels 0 to 2 belong to the go leg, 3 to 5 to the return leg and 6 to 8 to the trip.
    // PanelFirstDate stays -1 when the chosen leg has no dates.
    const rt::DynArray<double>& dates = SelectedPanelIndex < 3   ? GoDepartureDates
                                        : SelectedPanelIndex <= 5 ? ReturnDepartureDates
                                                                  : TripDepartureDates;
    if (dates.IsDimensioned() && dates.UBound() >= 1) PanelFirstDate = dates(1);
    TripPanelBody = Check10.Value() == forms::vbChecked ? ToBodyName : FromBodyName;
    if (PanelFirstDate != -1) {
        DrawPanel(ZoomedPanel);
        return true;
    }
    // Without dates the click beeps and returns false, so ArrivalClick goes on with the legs,
    // which only draw because GridsReady is 1.
    forms::Beep();
    return false;
}

void FrmPorkchopForm::GoLeg() {
    PorkchopGridRoutines& grids = PorkchopGrids();
    std::string from = FromBodyName, to = ToBodyName;
    // LastDepartureDay, written by the grid routine, closes the window here; Check8_Click starts
    // the next window from it.
    if (GridsReady == 0) {
        ReportedStep(ReportPlannerFail("go leg"), [&] {
            DimensionSet(GoDepartureDates, GoArrivalDates, GoDepartureGrid, GoArrivalGrid, GoTotalGrid,
                         DepartureCount, ArrivalCount);
            MinimaText = "0";
            grids.ComputePorkchop(PorkchopFocusName, from, to, StartDayCount, DepartureCount, DurationCount,
                                  GoDepartureDates, GoArrivalDates, GoDepartureGrid, GoArrivalGrid, GoTotalGrid,
                                  DepartureStepDays, FirstDurationDays, QuantityFlag, TurnCount, LastDepartureDay,
                                  MinimaText, "");
        });
        WindowFirstDay = StartDayCount;
        WindowLastDay = LastDepartureDay;
    }
    for (int n = 0; n <= 2; ++n) DrawPanel(n);
    // The searches around the three minima and along a fixed trip duration; declinations have no
    // minima to search.
    if (GridsReady != 0 || QuantityFlag != 1) return;
    rt::DynArray<double> six;
    six.ReDim(1, 6);
    // MinimaText, filled by the go-leg computation, is read as three departure and arrival pairs.
    if (!ReportedStep(ReportPlannerFail("minima"), [&] { ParseNumbers6(MinimaText, six); })) return;
    rt::DynArray<double> d1, d2;
    rt::DynArray2<double> g1, g2, g3;
    double scratchLast = 0;
    const char* labels[3] = {"MINI DV1:    ", "MINI DV2:    ", "MINI DVt:    "};
    for (int k = 1; k <= 3; ++k) {
        ReportedStep(ReportPlannerFail("minimum search"), [&] {
            const double departure = six(2 * k - 1), arrival = six(2 * k);
            // Each search is a 20 by 20 grid with 1-day steps, starting 10 days early on both
            // axes. For example, departure 100 and arrival 350 give departures from 90 and
            // durations from 240, in a 20 by 39 grid.
            const double start = departure - 10, shortest = arrival - departure - 10, count = 20, step = 1;
            std::string selector = rt::CStr(static_cast<double>(k));
            DimensionSet(d1, d2, g1, g2, g3, count, 2 * count - 1);
            grids.ComputePorkchop(PorkchopFocusName, from, to, start, count, count, d1, d2, g1, g2, g3, step,
                                  shortest, QuantityFlag, TurnCount, scratchLast, selector, labels[k - 1]);
        });
    }
    ReportedStep(ReportPlannerFail("trip duration"), [&] { FixedTripDays = Number(Text25); });
    for (int k = 1; k <= 3; ++k) {
        ReportedStep(ReportPlannerFail("fixed-duration search"), [&] {
            // One duration, FixedTripDays, across every day of the window; for example, a window
            // from day 100 to day 880 gives 781 departures.
            const double count = WindowLastDay - WindowFirstDay + 1, one = 1, step = 1;
            std::string selector = rt::CStr(static_cast<double>(k));
            const std::string label = rt::CStr(FixedTripDays) + " days " + labels[k - 1];
            DimensionSet(d1, d2, g1, g2, g3, count, count);
            grids.ComputePorkchop(PorkchopFocusName, from, to, WindowFirstDay, count, one, d1, d2, g1, g2, g3, step,
                                  FixedTripDays, QuantityFlag, TurnCount, scratchLast, selector, label);
        });
    }
}

void FrmPorkchopForm::ReturnLeg() {
    if (GridsReady == 0) {
        ReportedStep(ReportPlannerFail("return leg"), [&] {
            // The return window starts the Go duration after the go window; for example, start
            // 1000 with Text14 at 250 gives 1250. Its last departure goes to a scratch value, so
            // LastDepartureDay stays the go leg's.
            GoDays = Number(Text14);
            ReturnStartDay = StartDayCount + GoDays;
            DimensionSet(ReturnDepartureDates, ReturnArrivalDates, ReturnDepartureGrid, ReturnArrivalGrid,
                         ReturnTotalGrid, DepartureCount, ArrivalCount);
            std::string from = ToBodyName, to = FromBodyName, selector, scratch;
            double scratchLast = 0;
            PorkchopGrids().ComputePorkchop(PorkchopFocusName, from, to, ReturnStartDay, DepartureCount, DurationCount,
                                            ReturnDepartureDates, ReturnArrivalDates, ReturnDepartureGrid,
                                            ReturnArrivalGrid, ReturnTotalGrid, DepartureStepDays, FirstDurationDays,
                                            QuantityFlag, TurnCount, scratchLast, selector, "");
        });
    }
    for (int n = 3; n <= 5; ++n) DrawPanel(n);
}

void FrmPorkchopForm::GoReturnTrip() {
    ReportedStep(ReportPlannerFail("go-and-return durations"), [&] {
        // The captions, which Label8_Click toggles, decide how Text14 and Text15 split into go,
        // return and stay durations.
        const GoReturnDurations d =
            ResolveGoReturnDurations(Label8(0).Caption(), Label8(1).Caption(), Number(Text14), Number(Text15));
        GoDays = d.goDays;
        ReturnDays = d.returnDays;
        StayDays = d.stayDays;
        GoCaseText = d.goCaseText;
        StayCaseText = d.stayCaseText;
    });
    UserWarning("_Case : " + GoCaseText + " " + StayCaseText);
    ReportedStep(ReportPlannerFail("turns"), [&] {
        TurnCount = Number(Text18);
        GoTurnCount = Number(Text16);
    });
    const bool rendezvous = Check10.Value() == forms::vbChecked;
    if (GridsReady == 0) {
        ReportedStep(ReportPlannerFail("go-and-return trip"), [&] {
            DimensionSet(TripDepartureDates, TripArrivalDates, TripDepartureGrid, TripArrivalGrid, TripTotalGrid,
                         DepartureCount, ArrivalCount);
            PorkchopGridRoutines& grids = PorkchopGrids();
            // A Go duration of -1 selects the forced scan, which has no slider.
            if (GoDays != -1) {
                HScroll1.SetVisible(true);
                Text27.SetVisible(true);
                grids.ScanGoReturnDates(PorkchopFocusName, FromBodyName, ToBodyName, StartDayCount, DepartureCount,
                                        DurationCount, TripDepartureDates, TripArrivalDates, TripDepartureGrid,
                                        TripArrivalGrid, TripTotalGrid, GoDays, ReturnDays, StayDays,
                                        DepartureStepDays, TurnCount, GoTurnCount);
            } else {
                if (rendezvous) {
                    // A radius beyond the range of numbers is named to the user; there is no trip to scan.
                    const auto radius = BoxPlainNumber({Text28, Label8(2).Caption()});
                    // This return leaves only this step; the caption and the panels still follow.
                    if (!radius) return;
                    RdvRadius = *radius;
                    StayDays = 0;
                }
                HScroll1.SetVisible(false);
                Text27.SetVisible(false);
                grids.ScanGoReturnDatesForced(PorkchopFocusName, FromBodyName, ToBodyName, StartDayCount,
                                              DepartureCount, DurationCount, TripDepartureDates, TripArrivalDates,
                                              TripDepartureGrid, TripArrivalGrid, TripTotalGrid, GoDays, ReturnDays,
                                              StayDays, DepartureStepDays, TurnCount, GoTurnCount, RdvRadius);
            }
        });
    }
    ReportedStep(ReportPlannerFail("trip caption"), [&] {
        if (rendezvous) {
            // In the rendezvous case the panels are labelled with the arrival body and the caption
            // gives the radius to one significant figure.
            TripPanelBody = ToBodyName;
            TripCaption = "Trip dates to " + ToBodyName + ", opposition case at " + FormatSignif(RdvRadius, 1) + "m " +
                          " First leg free, Second leg=" + rt::CStr(Number(Text14)) + " days";
        } else {
            TripPanelBody = FromBodyName;
            TripCaption = "Trip dates to " + ToBodyName + GoCaseText + rt::CStr(Number(Text14)) + StayCaseText +
                          rt::CStr(Number(Text15)) + " days";
        }
    });
    for (int n = 6; n <= 8; ++n) DrawPanel(n);
}

void FrmPorkchopForm::DrawPanel(int n) {
    if (n < 0 || n > 8) return;
    struct Set {
        rt::DynArray<double>* first;
        rt::DynArray<double>* second;
        rt::DynArray2<double>* grids[3];
    };
    const Set sets[3] = {
        {&GoDepartureDates, &GoArrivalDates, {&GoDepartureGrid, &GoArrivalGrid, &GoTotalGrid}},
        {&ReturnDepartureDates, &ReturnArrivalDates, {&ReturnDepartureGrid, &ReturnArrivalGrid, &ReturnTotalGrid}},
        {&TripDepartureDates, &TripArrivalDates, {&TripDepartureGrid, &TripArrivalGrid, &TripTotalGrid}},
    };
    // n/3 picks the leg and n%3 the grid (departure, arrival, total); for example, panel 7 is the
    // trip's arrival grid.
    const int leg = n / 3, kind = n % 3;
    const Set& set = sets[leg];
    const char* kinds[3] = {"           Departure ", "           Arrival ", "           Total "};
    const char* tripKinds[3] = {"           All Departure ", "           All Arrival ", "           Total "};
    std::string text1, text2, text3, units;
    const std::string quantity = kind == 2 ? TotalCaption : QuantityName;
    if (leg == 0) {
        text1 = FromBodyName;
        text2 = ToBodyName + kinds[kind] + quantity;
        text3 = "Opportunity dates to " + ToBodyName;
        units = kind == 2 ? DvUnits : QuantityUnits;
    } else if (leg == 1) {
        text1 = ToBodyName;
        text2 = FromBodyName + kinds[kind] + quantity;
        text3 = "Opportunity dates to " + FromBodyName;
        units = kind == 2 ? DvUnits : QuantityUnits;
    } else {
        text1 = FromBodyName;
        text2 = TripPanelBody + tripKinds[kind] + quantity;
        text3 = TripCaption;
        units = DvUnits;
    }
    // The axes flag is 1 only for the return leg's panels 3 to 5.
    const double axes = leg == 1 ? 1 : 0;
    // A leg never computed has undimensioned arrays; its panel is skipped with a warning instead
    // of being plotted.
    if (!set.first->IsDimensioned() || !set.grids[kind]->IsDimensioned()) {
        UserWarning("_Option2_Click fail: panel " + rt::CStr(static_cast<double>(n)) + " has no grid to draw");
        return;
    }
    ReportedStep(ReportPlannerFail("panel"), [&] {
        PorkchopGrids().PlotLevelLines(*set.first, *set.second, *set.grids[kind], LevelCount, LevelLowFactor,
                                       LevelHighFactor, pic1(n), text1, text2, text3, axes, units);
    });
}

// Choosing the declination quantity unticks go-and-return, the counterpart of Check4_Click moving
// the choice to Vinfinity when it is ticked.
void FrmPorkchopForm::Option3_Click(int Index) {
    if (Index == 1) Check4.SetValue(forms::vbUnchecked);
}
