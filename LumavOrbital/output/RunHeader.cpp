/*
 * Builds the traceability header of a computation from the program's global run state and logs the
 * moment it was made. Each part passes through Put, which turns its blanks into no-break spaces.
 * The last step turns underscores into the no-break string as well, so the underscores in the date
 * patterns also become spaces. The first call stamps StartDateStamp and is logged as the start;
 * every later call is logged as the end.
 */
#include "LumavOrbital/output/RunHeader.h"

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/output/ResultColumns.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/PatternFormat.h"

namespace {

// Numbers for the ISP and thruster angles use the invariant format, trimmed at the left. The focus
// constants use the general locale format, trimmed on both sides.
std::string InvariantText(double x) { return rt::LTrim(InvariantNumber(x)); }
std::string LocaleText(double x) { return rt::Trim(GeneralNumber(x)); }

// An unknown frame code gives an empty name. The inertial name depends on whether the out-of-plane
// text reads as 1.
std::string FrameText(std::int32_t code) {
    switch (code) {
        case ThrustFrame::InertialFixed:
            return (rt::CLng(ValText(DCO.OutOfPlaneInertialText.Text())) == 1 ? "AngleWrtOrbitalPlane"
                                                                             : "AngleWrtEquatorialPlane(OldRelease)") +
                   std::string("InertialGalilean");
        case ThrustFrame::Polar: return "Polar";
        case ThrustFrame::Velocity: return "TangentVelocity";
        default: return {};
    }
}

std::string BodyLine(const RunPanel::PerturbingBodyBoxes& b) {
    return " Time_" + b.name + "= " + b.shift + " Th=" + b.th + " Raan=" + b.raan + "  w=" + b.w + " i=" + b.i +
           " ecc=" + b.ecc + " Tday=" + b.tday;
}

}  // namespace

std::string LongDateTimeText(const std::string& datePattern, const std::string& timePattern) {
    // Now is read once, so the date and the time come from the same instant and cannot straddle
    // midnight.
    const double now = rt::Now();
    return rt::FormatDate(now, datePattern) + rt::FormatDate(now, timePattern);
}

// Appends every part to the header with its blanks made no-break spaces.
template <typename... Parts>
void Put(std::string& H, const Parts&... parts) {
    (AppendNbspSpaces(H, std::string_view(parts)), ...);
}

void BuildRunHeader(std::string& header) {
    std::string label = "End";
    // A zero stamp means no header was built since the program started.
    if (StartDateStamp == 0) {
        StartDateStamp = rt::Date();
        label = "Start";
    }
    const std::string& NL = NewLineStr;
    std::string H;
    H.reserve(1536);
    Put(H, "The ", LongDateTimeText("dddd,_d mmmm, yyyy", " ttttt"));
    // Logged with only the date and time in H, before the rest is appended.
    UserWarning("_" + H + NbspSpaces("  (" + label + "_of_Computation)"), "");
    Put(H, " Software ", ReleaseId, " Workstation ", rt::Trim(StationName));
    if (RecordSavedFlag == 0)
        Put(H, NL, NL,
            "WARNING THE DATABASE RECORD USED FOR THE COMPUTATIONS WAS NOT SAVED. VALIDITY: NO "
            "TRACEABILITY. FOR INFORMATION THE MOST RELEVANT RECORD WAS: ");
    Put(H, NL, rt::Trim(DDA.Title.BlankPadded()), "| @DatabaseRecordNumber ", FormatPattern(DDA.RecordNumber, "##0"), "/",
        FormatPattern(DatabaseRecordCount, "#0"), " UserDataSetNumber ",
        FormatPattern(UserDataSetNumber, "###,##0.0#######"), " DataBasePath @", DataDirectory, " SavedDate ",
        DDA.TimeStamp.BlankPadded(), "  S/W: ", rt::Trim(DDA.BuiltWith.BlankPadded()));
    Put(H, NL, "  ISP=", InvariantText(DCO.Isp), "  Thruster1: ", FrameText(DCO.ThrusterFrames[1]), " Alpha,Beta",
        InvariantText(DCO.AlphaSet1), "° ", InvariantText(DCO.BetaSet1), "° ");
    Put(H, "  Thruster2: ", FrameText(DCO.ThrusterFrames[2]), " Alpha,Beta", InvariantText(DCO.AlphaSet2), "° ",
        InvariantText(DCO.BetaSet2));
    const ResultFocus focus = TableFocus();
    Put(H, rt::Trim(RunSummaryText), "  Focus_radius(m)=", LocaleText(focus.radius), " Focus_GM(m3/s2)=",
        LocaleText(focus.mu));
    Put(H, "ErrorMaxPerIntegrationStep:", FormatPattern(DCO.EpsilonRadius, "#,##0.0#### m "),
        "EpsirFactorThrust:", FormatPattern(DCO.InThrustFactor, "#,##0.0#### m "), CalendarDateT0Text);
    RunPanel& panel = Panel();
    const bool analytical = panel.AnalyticalPlanetTheory();
    // Bodies 1 and 2 are listed only when selected and the analytical planet theory is off.
    for (int body : {1, 2}) {
        const RunPanel::PerturbingBodyBoxes boxes = panel.PerturbingBody(body);
        if (boxes.selected && !analytical) Put(H, BodyLine(boxes));
    }
    // Every part went in without blanks: a second pass changes nothing unless the no-break space
    // itself holds a blank.
    if (NbspStr.find(' ') != std::string::npos) H = NbspSpaces(H);
    // Underscores from the patterns, such as "dddd,_d mmmm", become no-break spaces here.
    header = rt::Replace(H, "_", NbspStr);
}
