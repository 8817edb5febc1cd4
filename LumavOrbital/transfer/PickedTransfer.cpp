// Evaluation of a transfer picked on a porkchop map, the new start of the case and the preview.
#include "LumavOrbital/transfer/PickedTransfer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/EquatorialBodyStates.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/transfer/GoReturn.h"
#include "LumavOrbital/transfer/Lambert.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "LumavOrbital/transfer/TransferGeometry.h"
#include "platform/forms/System.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/NumberLists.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double PickDepartureDate = 0;
double PickArrivalDate = 0;
std::string DepartureBodyName;
std::string ArrivalBodyName;
std::string LastResultText;
double NoPreviewPlot = 0;
std::string TransferSummary;
double TransferPreviewBusy = 0;
RendezvousSavedTexts RdvSavedTexts;
PropagationPhase InstalledPropagationPhase = nullptr;

void InstallPropagationPhase(PropagationPhase phase) { InstalledPropagationPhase = phase; }

void ResetPickedTransfer() {
    PickDepartureDate = 0;
    PickArrivalDate = 0;
    DepartureBodyName.clear();
    ArrivalBodyName.clear();
    LastResultText.clear();
    NoPreviewPlot = 0;
    TransferSummary.clear();
    TransferPreviewBusy = 0;
    RdvSavedTexts = {};
}

namespace {

const char* const kOwnershipNotice = "LumavOrbital transfer design results";

std::string Pattern(double value, const char* pattern) { return FormatPattern(value, pattern); }
// A picked day outside the calendar (1 1 100 to 31 12 9999) has no date text: its texts leave it out
// rather than keep the previous point's.
std::string LongDate(double serial) { return CalendarDateText(serial, "dd mmm yyyy"); }
std::string General(double value) { return rt::Trim(GeneralNumber(value)); }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The lines appended to a result file. A file the run keeps open under its number is written through
// and left open; otherwise the file is opened for this write only. Nothing is written outside the
// interactive mode.
void AppendResultLines(int fileNumber, const std::string& path, const std::vector<std::string>& lines) {
    if (RunMode != RunModes::Interactive) return;
    const bool runFile = rt::IsOpen(fileNumber);
    if (!runFile) rt::Open(path, rt::OpenMode::Append, fileNumber, 256);
    try {
        for (const std::string& line : lines) rt::Print(fileNumber, line);
    } catch (const std::exception&) {
        if (!runFile) rt::Close(fileNumber);
        throw;
    }
    if (!runFile) rt::Close(fileNumber);
}

// The lines of one result appended to the report and to the table: a write the disk refuses is said
// once for this result, naming the file.
void AppendToResultFiles(const std::vector<std::string>& reportLines, const std::string& tableLine) {
    ResetResultFileFailures();
    ResultFileWrite("PickedTransfer", ResultsDocPath,
                    [&] { AppendResultLines(ReportFileNumber, ResultsDocPath, reportLines); });
    ResultFileWrite("PickedTransfer", ResTmpPath,
                    [&] { AppendResultLines(ResultTableFileNumber, ResTmpPath, {tableLine}); });
}

// The header line of a session's result lines.
std::string ResultHeaderText() {
    std::string when = "The_" + LongDateTimeText("dddd,_d_mmmm,_yyyy", "_ttttt");
    when = rt::Replace(rt::Replace(when, " ", NbspStr), "_", NbspStr);
    return when + " Software " + ReleaseId + "_" + "Workstation_" + rt::Trim(StationName) + " " +
           NbspSpaces(kOwnershipNotice);
}

// Everything one evaluation works with.
struct Evaluation {
    int mode = 0;
    std::string kind;  // "", "R" or "AR"
    std::string from, to, focus;
    bool earth = false;
    double mu = 0, radius = 0;
    BodyOnUserOrbit userOrbit;
    Vec3 R1, V1, R2, V2, V1t, V2t;
    // Go-and-return durations (days), -1 while not given.
    double go = -1, stay = -1, ret = -1, goUsed = 0, finalDate = 0, rendezvousRadius = 0;
    bool atRendezvous = false;
    double revolutions = 0, returnRevolutions = 0;
    double arrivalDate = 0, arrivalDay = 0;
    double inclination = 0;
    double dv1 = 0, dv2 = 0, dec1 = 0, dec2 = 0;
};

// The state of a body at a day count in the frame of the evaluation.
void BodyState(Evaluation& e, const std::string& body, double dayCount, Vec3& R, Vec3& V) {
    if (!e.earth) {
        p_HelioEcliptique(body, dayCount, R, V, 1.0);
    } else if (body == "User") {
        GeocentricEquatorialState(body, dayCount, e.userOrbit, R, V);
    } else {
        p_GeoECI_equator(body, dayCount, R, V);
    }
}

void ReadGoReturnOptions(Evaluation& e) {
    const RunPanel::GoReturnBoxes b = Panel().GoReturnOptions();
    if (Contains(b.label1Caption, "Duration Return")) {
        e.ret = ValText(b.text15);
    } else {
        e.stay = ValText(b.text15);
    }
    if (Contains(b.label0Caption, "Duration Go")) {
        e.go = ValText(b.text14);
    } else if (Contains(b.label0Caption, "Duration Return")) {
        e.ret = ValText(b.text14);
    } else {
        e.stay = ValText(b.text14);
    }
    if (b.rendezvous) {
        e.rendezvousRadius = rt::Val(b.rendezvousRadius);
        e.stay = 0;
    }
    e.atRendezvous = b.rendezvous && e.stay == 0;
    e.finalDate = PickArrivalDate;
    const double stay = std::max(e.stay, 0.0);
    if (e.go != -1) {
        e.goUsed = e.go;
    } else if (e.ret != -1) {
        e.goUsed = PickArrivalDate - PickDepartureDate - e.ret - stay;
    } else {
        // Neither leg's duration given: the two legs share the trip outside the stay.
        e.goUsed = (PickArrivalDate - PickDepartureDate - stay) / 2;
    }
    e.returnRevolutions = ValText(b.text16);
    e.revolutions = ValText(b.text18);
}

std::string GoLegText(const Evaluation& e, double days) {
    std::string t = " " + LongDate(PickDepartureDate) + " to " + LongDate(e.arrivalDate) +
                    Pattern(days, " # ##0.") + " days, " + Pattern(days / 30, " #0.#") + " months" +
                    " DV departure = " + Pattern(e.dv1, "# ###.") + "@" + Pattern(e.dec1, " #.# °");
    if (!e.atRendezvous) {
        t += " DV arrival = " + Pattern(e.dv2, "# ###.") + "@" + Pattern(e.dec2, " #.# °") + " DV total = " +
             Pattern(e.dv1 + e.dv2, "# ###.") + " inc=" + FormatK1Deg(e.inclination);
    } else {
        t += " inc=" + FormatK1Deg(e.inclination);
    }
    return t;
}

std::string SummaryText(const Evaluation& e, double days) {
    const std::string& nl = NewLineStr;
    std::string t = nl + LongDate(PickDepartureDate) + " to " + LongDate(e.arrivalDate) +
                    Pattern(days, " # ##0.") + " days, " + Pattern(days / 30, " #0.#") + " months" + "       " +
                    e.from + " to " + e.to + nl + " DV departure = " + Pattern(e.dv1, "# ###.") + "@" +
                    Pattern(e.dec1, " #.# deg");
    if (!e.atRendezvous) {
        t += nl + " DV arrival = " + Pattern(e.dv2, "# ###.") + "@" + Pattern(e.dec2, " #.# deg") + nl +
             " DV total = " + Pattern(e.dv1 + e.dv2, "# ###.  m/s");
    } else {
        t += " inc=" + FormatK1Deg(e.inclination);
    }
    return t;
}

std::string ResultLine(const Evaluation& e, double days) {
    std::string t = "  " + CalendarDateText(PickDepartureDate, " dd/mmm/yyyy") + " to " +
                    CalendarDateText(e.arrivalDate, "dd/mmm/yyyy") + Pattern(days, " ###0.") + " days, " +
                    Pattern(days / 30, "#0.#") + " months" + "       " + e.from + " to " + e.to + "  " +
                    " DVdeparture= " + Pattern(e.dv1, "####.") + " @" + Pattern(e.dec1, " #.# deg");
    if (!e.atRendezvous) {
        t += "  " + std::string(" DVarrival= ") + Pattern(e.dv2, "####.") + " @" + Pattern(e.dec2, " #.# deg") +
             "  " + " DVtotal= " + Pattern(e.dv1 + e.dv2, "####.  m/s");
    } else {
        t += " inc=" + FormatK1Deg(e.inclination);
    }
    return t;
}

// The result lines of a chosen point, once per new result.
void WriteResultLines(const std::string& line) {
    if (line == LastResultText) return;
    if (StartDateStamp == 0) StartDateStamp = rt::Date();
    const std::string header = ResultHeaderText();
    QuietStep([&] {
        if (DEL.OnceFlags[1] != 1) {
            Panel().SetPorkchopMapHint("The tool save the main results of the current session in a temprary file " +
                                       ResultsDocPath + " added to the results file.");
            DEL.OnceFlags[1] = 1;
        }
    });
    AppendToResultFiles({header, TransferSummary}, header + line);
    LastResultText = line;
}

// The return leg of a go-and-return point.
void ReturnLeg(Evaluation& e) {
    RunPanel& panel = Panel();
    double arrivalDay = 0, jd = 0, finalDay = 0, returnDay = 0, returnDate = 0;
    DateToJD(e.arrivalDate, arrivalDay, jd);
    DateToJD(e.finalDate, finalDay, jd);
    const double stay = std::max(e.stay, 0.0);
    if (e.ret == -1) {
        returnDay = arrivalDay + stay;
        returnDate = PickDepartureDate + e.goUsed + stay;
    } else {
        returnDate = e.finalDate - e.ret;
        DateToJD(returnDate, returnDay, jd);
    }
    const double actualStay = returnDay - arrivalDay;
    const std::string stayText =
        "Stay=" + rt::Trim(FormatInt7(e.ret != -1 ? actualStay : stay)) + "days -- ";
    Vec3 R3, V3, R4, V4, V1r, V2r;
    p_HelioEcliptique(e.to, returnDay, R3, V3, 1.0);
    if (e.atRendezvous) {
        R3 = e.R2;
        V3 = Vec3{};
    }
    p_HelioEcliptique(e.from, finalDay, R4, V4, 1.0);
    const double tof = (finalDay - returnDay) * 86400;
    if (e.ret != -1 && tof / 86400 != e.ret)
        UserWarning("____Duree / 86400 <> DurationReturnDays And DurationReturnDays <> -1", "");
    double status = -10, timeOut = 0;
    double inclination = e.inclination;
    if (actualStay >= 0)
        LambertRoutineMain(e.mu, 1.0, tof, R3, V1r, R4, V2r, timeOut, status, e.returnRevolutions, inclination);
    if (status >= 0) {
        Vec3 dvOut, dvIn;
        for (long n = 1; n <= 3; ++n) {
            dvOut[n] = V1r[n] - (e.atRendezvous ? e.V2t[n] : V3[n]);
            dvIn[n] = V4[n] - V2r[n];
        }
        const double out = NormVec(dvOut), in = NormVec(dvIn);
        const double days = e.finalDate - returnDate;
        panel.ShowReturnLeg(" " + stayText + LongDate(returnDate) + " to " + LongDate(e.finalDate) +
                            Pattern(days, " # ##0.") + " days, " + Pattern(days / 30, " #0.#") + " months" +
                            " DV departure = " + Pattern(out, "# ###.") + "@" +
                            Pattern(AsymptoteDeclination(dvOut, e.to), " #.# °") + " DV arrival = " +
                            Pattern(in, "# ###.") + "@" + Pattern(AsymptoteDeclination(dvIn, e.from), " #.# °") +
                            " DV total = " + Pattern(out + in, "# ###.") + " inc=" + FormatK1Deg(inclination));
    } else {
        panel.ShowReturnLeg(" error or duration of the stay " + General(actualStay) + " <0 days");
    }
    panel.SetReturnLegVisible(true);
}

// The case's new start: view radii, date of time 0, marked fields. Returns the argument of
// latitude, inclination and node of the departure orbit.
void ApplyNewStart(const Evaluation& e, double& Th, double& inclination, double& node) {
    RunPanel& panel = Panel();
    const double r1 = NormVec(e.R1), r2 = NormVec(e.R2);
    QuietStep([&] {
        panel.SetViewRadiusText(0, General(RoundSignif(r1, 3)));
        panel.SetViewRadiusText(1, General(RoundSignif(std::max(r1, r2), 3) * 1.5));
        panel.SetViewRadiusText(2, "0");
    });
    QuietStep([&] {
        double a = 0, ecc = 0, w = 0, nu = 0, tp = 0;
        CalculRVOrbital(e.mu, e.R1, e.V1t, a, ecc, inclination, node, w, nu, tp);
        Th = w + nu;
    });
    QuietStep([&] {
        DateToJD(PickDepartureDate, StartDayCount, DEL.JulianDayT0);
        double year = 0, month = 0, day = 0;
        JDToCalendar(DEL.JulianDayT0, year, month, day);
        panel.ShowTransferTimeZero(General(DEL.JulianDayT0), General(day), General(month), General(year));
    });
    panel.MarkTransferFields();
    panel.SetTransferDestination(e.to);
}

// A perturbing-body slot as the thrust-arc settings fill it from the Manoeuvre record.
void RefreshPerturbSlot(PlanetSlot& slot, int body, const std::string& name) {
    const bool first = body == 1;
    slot.EpochShift = first ? DPU.Body1Time0 : DPU.Body2Time0;
    slot.CompositeAngleDeg = first ? DPU.Body1Theta : DPU.Body2Theta;
    slot.RaanDeg = first ? DPU.Body1Raan : DPU.Body2Raan;
    slot.PerigeeArgDeg = first ? DPU.Body1ArgPer : DPU.Body2ArgPer;
    slot.InclinationDeg = first ? DPU.Body1Inclination : DPU.Body2Inclination;
    slot.Eccentricity = first ? DPU.Body1Ecc : DPU.Body2Ecc;
    slot.PeriodDay = first ? DPU.Body1PeriodDays : DPU.Body2PeriodDays;
    slot.Name = DPU.PerturbBodies[body].Text();
    double theory = 0, index = 0;
    BodyIndex(name, theory, index);
    slot.BodyNumber = theory;
}

// The preview's main leg ends at the transfer time; its look-ahead legs end at their own spans (the
// phase's name for no criterion).
const char* const kPreviewEndCriterion = "TIME_END";
const char* const kNoEndCriterion = "divers";

// A preview propagates for a bounded time whatever the boxes hold: a transfer or look-ahead longer
// than this is refused before any step.
constexpr double kLongestPreviewDays = 36525;  // a century
// The look-ahead's extra fraction of the trip, at most.
constexpr double kLongestPreviewFraction = 10;

// A phase the propagation could never end (a state or time that is not a number, a span without
// bound) is not started: the preview stops there.
bool PhaseCanEnd(const State8& P, double duration, double arcAngle, double maxTimeStep, double stepAngle) {
    for (long i = 1; i <= 8; ++i)
        if (!std::isfinite(P[i]) || !std::isfinite(Ycart[i])) return false;
    return std::isfinite(TTEMPS) && std::isfinite(arcAngle) && std::isfinite(maxTimeStep) &&
           std::isfinite(stepAngle) && std::fabs(duration) <= kLongestPreviewDays * 86400 &&
           std::fabs(DPU.TimeEndDuration) <= kLongestPreviewDays * 86400 * (1 + kLongestPreviewFraction);
}

void Phase(const char* mode, State8& P, double duration, double arcAngle, double maxTimeStep, double stepAngle,
           double accuracy) {
    if (InstalledPropagationPhase == nullptr) {
        UserWarning("_PlotRungeLumavx not available: the preview is not propagated", "");
        return;
    }
    if (!PhaseCanEnd(P, duration, arcAngle, maxTimeStep, stepAngle)) {
        UserWarning("_The preview phase is not propagated: its state or duration is beyond what can be propagated",
                    "");
        return;
    }
    double allSteps = 0;
    InstalledPropagationPhase(mode, P, TTEMPS, duration, arcAngle, maxTimeStep, stepAngle, accuracy, allSteps);
}

// The preview records its points as a run does, from a header of its own, in the run's point file.
// Open Data opened that file in a fresh session; a run or a show since then closed it at its end.
void StartPreviewPoints() {
    StartPointRun();
    if (RunMode != RunModes::Interactive || rt::IsOpen(PointFileNumber)) return;
    rt::Open(PointFilePath, rt::OpenMode::Random, PointFileNumber, static_cast<int>(PointRecordLength),
             rt::Access::ReadWrite);
}

void SelectColour(double red, double green, double blue) { SelectImageColour(CurrentImageNo, red, green, blue); }

void Penups() {
    DrawVariant a(0), b(1);
    CheckDraw(Draw().Penup(a, b), "Penup");
    DrawVariant c(0), d(0);
    CheckDraw(Draw().Penup(c, d), "Penup");
}

// The propagated preview of a go leg and its report.
void Preview(const Evaluation& e, double Th, double inclination, double node) {
    RunPanel& panel = Panel();
    const double days = e.arrivalDate - PickDepartureDate;
    if (!(std::fabs(days) <= kLongestPreviewDays)) {
        UserWarning("The preview is not propagated: a transfer of " + General(days) + " days is longer than " +
                    General(kLongestPreviewDays) + " days.");
        return;
    }
    State8 P{};
    QuietStep([&] {
        P[1] = NormVec(e.R1);
        if (P[1] == 0) UserWarning("plot automatique porkchop xPolarise Error ", "");
        P[2] = rt::CheckedDiv(VecDot(e.V1t, e.R1), P[1]);
        Vec3 h, u;
        VecCross(e.R1, e.V1t, h);
        VecCross(h, e.R1, u);
        Normalise(u);
        P[4] = rt::CheckedDiv(VecDot(e.V1t, u), P[1]);
    });
    P[3] = Th;
    P[5] = inclination;
    P[6] = node;
    P[7] = 10000;
    P[8] = 0;

    TTEMPS = 0;
    // A Stop pressed during an earlier run was that run's; the preview's legs end by their own rules.
    // A pause asked while nothing ran is withdrawn, the Pause button with it.
    WithdrawPendingPause();
    StartRunControl();
    DEL.Planetefoyer = e.focus;
    AnalyticEphemerisFlag = 1;
    PerturbBody1Flag = 1;
    PerturbBody2Flag = 0;
    HalfArcText = "300";
    QuietStep([&] {
        double theory = 0, index = 0;
        BodyIndex(e.focus, theory, index);
        DEL.FocusMu = BodyTable[static_cast<long>(index)].GM;
    });
    DPU.PerturbBodies[1] = e.to;
    DPU.PerturbSwitch = "AVECPERTURB";
    DPU.CriterionName = kPreviewEndCriterion;
    DPU.CriterionCode = 6;
    QuietStep([&] { DPU.TimeEndDuration = ValText(Pattern(days, " # ##0.")) * 86400 * 1.01; });
    DPU.NbArcsScheduled = 10;
    DPU.NbArcsTotal = 10;
    QuietStep([&] { RefreshPerturbSlot(PerturbBodySlot1, 1, e.to); });
    QuietStep([&] {
        panel.SetViewRadiusText(3, "1");
        for (int k = 0; k <= 3; ++k) DEL.VisuRadii[k] = ValText(panel.ViewRadiusText(k));
    });
    panel.ShowLogBox(LogBox::Orbit);
    WindowInitialised = {};
    CurrentImageNo = 0;
    panel.SetLagrangeBox(0);
    CoastRGB[1] = 50, CoastRGB[2] = 180, CoastRGB[3] = 50;
    ThrustRGB[1] = 180, ThrustRGB[2] = 0, ThrustRGB[3] = 0;

    QuietStep([&] { StartPreviewPoints(); });
    QuietStep([&] {
        DrawVariant code(0);
        double skip = 1;
        OpenMasterFile(code, skip);
    });
    QuietStep([&] {
        std::int16_t precision = static_cast<std::int16_t>(NotHighPSetting);
        CheckDraw(Draw().NotHighP(precision), "NotHighP");
    });
    QuietStep([&] { SelectColour(CoastRGB[1], CoastRGB[2], CoastRGB[3]); });
    QuietStep([&] { SelectColour(CoastRGB[1], CoastRGB[2], CoastRGB[3]); });
    QuietStep([&] {
        State8 y = Head8(Ycart);
        xCartesian(P, y);
        SetHead8(Ycart, y);
    });
    TTEMPS = 0;

    // The extra fraction of trip beyond the transfer time; an Earth-centred preview runs 2 % more.
    double k = 0;
    std::string reportDate;
    bool captureAsked = false;
    if (e.earth) {
        k = 0.02;
    } else {
        RVCaptureFlag = 0;
        TTEMPS = 0;
        Ycart[8] = 0;
        // The look-ahead legs each fly their own span. Under "TIME_END" a timed phase ends at the case's
        // end time, which these legs pass (the backward leg starts 100 days out, past an end time of 0):
        // they fly with no end criterion, and the main leg gets it back.
        DPU.CriterionName = kNoEndCriterion;
        QuietStep([&] { SelectColour(240, 240, 240); });
        QuietStep([&] { Phase("temps", P, 8640000, 30000, 1728, 1, 0.1); });
        PerturbBody2Flag = 1;
        DPU.PerturbBodies[2] = e.from;
        QuietStep([&] { RefreshPerturbSlot(PerturbBodySlot2, 2, e.from); });
        DPU.TimeEndDuration = 0;
        double d1 = 0;
        QuietStep([&] {
            double count = 0;
            const rt::DynArray<double> numbers = SplitNumbers(panel.PreviewLookAhead(), count);
            if (count >= 1) d1 = numbers(1);
            if (count >= 2) k = numbers(2);
        });
        if (!(std::fabs(d1) <= kLongestPreviewDays && std::fabs(k) <= kLongestPreviewFraction)) {
            UserWarning("The preview is not propagated further: the look-ahead \"" + panel.PreviewLookAhead() +
                        "\" asks for more than " + General(kLongestPreviewDays) + " days or " +
                        General(kLongestPreviewFraction) + " times the trip.");
            return;
        }
        QuietStep([&] { Phase("temps", P, -TTEMPS, 30000, -1728, 1, 0.1); });
        QuietStep([&] { Phase("temps", P, d1 * 86400, 30000, 60, 1, 0.1); });
        QuietStep([&] { SelectColour(CoastRGB[1], CoastRGB[2], CoastRGB[3]); });
        QuietStep([&] { SelectColour(CoastRGB[1], CoastRGB[2], CoastRGB[3]); });
        QuietStep([&] { reportDate = CalendarDateText(TTEMPS / 86400 + PickDepartureDate, "DDMMYYYYhhmmss"); });
        RVCaptureFlag = 1.0;
        captureAsked = true;
    }

    QuietStep([&] { DPU.TimeEndDuration = ValText(Pattern(days, " # ##0.###")) * 86400 * 1.01 * (1 + k); });
    DPU.CriterionName = kPreviewEndCriterion;
    QuietStep([&] { Penups(); });
    QuietStep([&] { Phase("angle", P, 100000, 30000, 0, 0.5, 0.1); });
    QuietStep([&] { Penups(); });
    // The phase marks a criterion it met as spent; the case keeps the preview's end criterion.
    DPU.CriterionName = kPreviewEndCriterion;

    // Only a heliocentric preview captures the state after departure: without it there is nothing
    // new to report.
    if (captureAsked) {
        const double Tc = RVCaptureTable(1, 0);
        Vec3 Rc, Vc;
        for (long n = 1; n <= 3; ++n) {
            Rc[n] = RVCaptureTable(1, n);
            Vc[n] = RVCaptureTable(2, n);
        }
        std::string quoted = "\"";
        for (double c : {Rc[1], Rc[2], Rc[3], Vc[1], Vc[2], Vc[3]}) quoted += General(RoundSignif(c, 10)) + "  ";
        quoted += " 0\"";
        std::string elements;
        QuietStep([&] {
            double a = 0, ecc = 0, i = 0, raan = 0, w = 0, nu = 0, tp = 0;
            CalculRVOrbital(BodyTable[3].GM, Rc, Vc, a, ecc, i, raan, w, nu, tp);
            elements = "sma,exc,i,RAAN, om, PHI deg:" + General(a) + " " + General(ecc) + " " + General(DegPos(i)) +
                       " " + General(DegPos(raan)) + " " + General(DegPos(w)) + " " + General(DegPos(nu)) +
                       " **** at date " + reportDate + " for a trip of " + General(DPU.TimeEndDuration) +
                       " seconds, the RV ECI Earth are following: ";
        });
        const std::string brace = "{ " + General(Rc[1]) + ",  " + General(Rc[2]) + ",  " + General(Rc[3]) + ",  " +
                                  General(Vc[1]) + ",  " + General(Vc[2]) + ",  " + General(Vc[3]) + ",  " + " 1 }";
        const std::string report = quoted + elements;
        AppendToResultFiles({report, brace}, report + brace);
        QuietStep([&] {
            const std::string captureDate = CalendarDateText(Tc / 86400 + PickDepartureDate, "DDMMYYYYhhmmss");
            panel.ShowPreviewReport("Frame1.DDMMYYYYHHMMSS=\"" + captureDate + "\"" + "\r" + "textRV=" + quoted +
                                        "\r" + "TSTOP =" + General(DPU.TimeEndDuration),
                                    panel.ReportBoxWanted());
        });
    }
    forms::Beep();
}

void Evaluate() {
    RunPanel& panel = Panel();
    if (PickDepartureDate == 0 || PickArrivalDate == 0) {
        panel.SetTransferPickMode(2);
        return;
    }
    Evaluation e;
    e.mode = panel.TransferPickMode();
    if (e.mode < 1) return;

    e.from = panel.PorkchopDepartureBody();
    e.to = panel.PorkchopArrivalBody();
    panel.UntickHyperbola();
    // A group with no selection names no body: there is nothing to evaluate.
    if (e.from.empty() || e.to.empty()) return;
    if (TrimUcase(e.from) == "TERRE") e.from = "EARTH";
    if (TrimUcase(e.to) == "TERRE") e.to = "EARTH";
    if (e.from == e.to) return;
    e.kind = panel.TransferPickMapKind();
    if (e.kind == "R") std::swap(e.from, e.to);
    panel.SetReturnLegVisible(false);
    DepartureBodyName = e.from;
    ArrivalBodyName = e.to;
    const bool goAndReturn = e.kind == "AR";

    QuietStep([&] { DateToJD(PickDepartureDate, StartDayCount, DEL.JulianDayT0); });
    e.focus = panel.FocusBodyText();
    e.earth = e.focus == "Earth";
    QuietStep([&] {
        std::string parent;
        double period = 0, number = 0;
        TypeSelectionPlanete(e.focus, e.mu, e.radius, parent, period, number);
    });
    if (e.earth) QuietStep([&] { PrepareUserOrbit(e.mu, e.radius, e.userOrbit); });
    QuietStep([&] { BodyState(e, e.from, StartDayCount, e.R1, e.V1); });

    e.arrivalDate = PickArrivalDate;
    if (goAndReturn) {
        QuietStep([&] { ReadGoReturnOptions(e); });
        e.arrivalDate = PickDepartureDate + e.goUsed;
    } else {
        QuietStep([&] { e.revolutions = ValText(panel.GoReturnOptions().text16); });
    }
    double jd = 0;
    DateToJD(e.arrivalDate, e.arrivalDay, jd);
    QuietStep([&] { BodyState(e, e.to, e.arrivalDay, e.R2, e.V2); });
    if (e.atRendezvous) QuietStep([&] { ForceFirstLegPlane(e.rendezvousRadius, e.R1, e.R2, e.V2); });

    double status = -1, timeOut = 0;
    QuietStep([&] {
        LambertRoutineMain(e.mu, 1.0, (e.arrivalDay - StartDayCount) * 86400, e.R1, e.V1t, e.R2, e.V2t, timeOut,
                           status, e.revolutions, e.inclination);
    });
    if (status < 0) {
        // Say so, rather than leave the previous transfer's texts under the new point.
        panel.ShowGoLeg(" " + LongDate(PickDepartureDate) + " to " + LongDate(e.arrivalDate) + " " +
                        e.from + " to " + e.to + ": no transfer found (Lambert status " + General(status) + ")");
        return;
    }

    Vec3 DV1, DV2;
    for (long n = 1; n <= 3; ++n) {
        DV1[n] = e.V1t[n] - e.V1[n];
        DV2[n] = e.V2[n] - e.V2t[n];
    }
    e.dv1 = NormVec(DV1);
    e.dv2 = NormVec(DV2);
    QuietStep([&] { e.dec1 = AsymptoteDeclination(DV1, e.from); });
    QuietStep([&] { e.dec2 = AsymptoteDeclination(DV2, e.to); });

    const double days = e.arrivalDate - PickDepartureDate;
    QuietStep([&] { panel.ShowGoLeg(GoLegText(e, days)); });
    std::string line;
    QuietStep([&] {
        TransferSummary = SummaryText(e, days);
        line = ResultLine(e, days);
    });
    // Only a chosen point is a result; the points passed over while pointing are only shown.
    if (e.mode == 1) WriteResultLines(line);

    if (goAndReturn) QuietStep([&] { ReturnLeg(e); });

    if (e.mode != 1) return;
    double Th = 0, inclination = 0, node = 0;
    ApplyNewStart(e, Th, inclination, node);
    if (!e.kind.empty()) return;
    if (NoPreviewPlot == 1.0 || NormVec(e.V1t) == 0) return;
    TransferPreviewBusy = 1;
    try {
        Preview(e, Th, inclination, node);
    } catch (const std::exception&) {
        UserWarning("_Check1_Click preview fail", "");
    }
    TransferPreviewBusy = 0;
}

}  // namespace

void EvaluatePickedTransfer() {
    // A mouse move or a pick while the preview propagates would change its epoch and texts under it.
    if (TransferPreviewBusy != 0) return;
    // The evaluation sets the case's epoch and day count, which a running job reads, and a chosen
    // point writes the job's result files and propagates a preview: it waits for the job's end.
    if (JobRunning()) return;
    try {
        Evaluate();
    } catch (const std::exception&) {
        UserWarning("_Check1_Click fail", "");
    }
}

void SwitchRendezvousOption() {
    RunPanel& panel = Panel();
    RunPanel::GoReturnLabels l = panel.GoReturnOptionLabels();
    const bool ticked = panel.GoReturnOptions().rendezvous;
    const auto hint = [](const std::string& caption) {
        return "Special rendez-vous in opposition at the radius at right, only using \"" + caption +
               "\" for go to the Rdv and adding the DV at departure to the planet";
    };
    l.rendezvousBoxesVisible = ticked;
    if (ticked) {
        l.check4Caption = "Go to Rdv+DV  to Planet";
        l.frame5Caption = l.check4Caption + " Options";
        l.check10Hint = hint(l.check4Caption);
        RdvSavedTexts.label0Caption = l.label0Caption;
        RdvSavedTexts.text14Hint = l.text14Hint;
        RdvSavedTexts.label1Caption = l.label1Caption;
        RdvSavedTexts.text15Hint = l.text15Hint;
        RdvSavedTexts.text15 = rt::Val(l.text15);
        l.label0Caption = "Duration Return from opposition";
        l.text14Hint = "This is the fixed value for the travel from the intermediate point in opposition. ";
        l.label1Caption = "No stop at opposition";
        l.text15Hint = "Just pass by the intermediate point in opposition.";
        l.text15 = "0";
    } else {
        l.check4Caption = "Go and Return";
        l.check10Hint = hint(l.check4Caption);
        l.frame5Caption = l.check4Caption + " Options";
        l.label0Caption = RdvSavedTexts.label0Caption;
        l.text14Hint = RdvSavedTexts.text14Hint;
        l.label1Caption = RdvSavedTexts.label1Caption;
        l.text15Hint = RdvSavedTexts.text15Hint;
        l.text15 = General(RdvSavedTexts.text15);
    }
    panel.SetGoReturnOptionLabels(l);
}
