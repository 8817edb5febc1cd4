#include "LumavOrbital/output/RunHeader.h"

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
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

std::string InvariantText(double x) { return rt::LTrim(InvariantNumber(x)); }
std::string LocaleText(double x) { return rt::Trim(GeneralNumber(x)); }

std::string FrameText(std::int32_t code) {
    switch (code) {
        case 1:
            return (rt::CLng(ValText(DCO.OutOfPlaneInertialText.Text())) == 1 ? "AngleWrtOrbitalPlane"
                                                                             : "AngleWrtEquatorialPlane(OldRelease)") +
                   std::string("InertialGalilean");
        case 2: return "Polar";
        case 3: return "TangentVelocity";
        default: return {};
    }
}

std::string BodyLine(const RunPanel::PerturbingBodyBoxes& b) {
    return " Time_" + b.name + "= " + b.shift + " Th=" + b.th + " Raan=" + b.raan + "  w=" + b.w + " i=" + b.i +
           " ecc=" + b.ecc + " Tday=" + b.tday;
}

}  // namespace

std::string LongDateTimeText(const std::string& datePattern, const std::string& timePattern) {
    const double now = rt::Now();
    return rt::FormatDate(now, datePattern) + rt::FormatDate(now, timePattern);
}

void BuildRunHeader(std::string& header) {
    std::string label = "End";
    if (StartDateStamp == 0) {
        StartDateStamp = rt::Date();
        label = "Start";
    }
    const std::string& NL = NewLineStr;
    std::string H = NbspSpaces("The " + LongDateTimeText("dddd,_d mmmm, yyyy", " ttttt"));
    UserWarning("_" + H + NbspSpaces("  (" + label + "_of_Computation)"), "");
    H += NbspSpaces(" Software " + ReleaseId + " " + "Workstation " + rt::Trim(StationName));
    if (RecordSavedFlag == 0)
        H += NbspSpaces(NL + NL +
                        "WARNING THE DATABASE RECORD USED FOR THE COMPUTATIONS WAS NOT SAVED. VALIDITY: NO "
                        "TRACEABILITY. FOR INFORMATION THE MOST RELEVANT RECORD WAS: ");
    H += NbspSpaces(NL + rt::Trim(DDA.Title.Text()) + "| @DatabaseRecordNumber " +
                    FormatPattern(DDA.RecordNumber, "##0") + "/" + FormatPattern(DatabaseRecordCount, "#0") +
                    " UserDataSetNumber " + FormatPattern(UserDataSetNumber, "###,##0.0#######") +
                    " DataBasePath @" + DataDirectory + " SavedDate " + DDA.TimeStamp.Text() + "  S/W: " +
                    rt::Trim(DDA.BuiltWith.Text()));
    H += NbspSpaces(NL + "  ISP=" + InvariantText(DCO.Isp) + "  Thruster1: " + FrameText(DCO.ThrusterFrames[1]) +
                    " Alpha,Beta" + InvariantText(DCO.AlphaSet1) + "° " + InvariantText(DCO.BetaSet1) + "° ");
    H += NbspSpaces("  Thruster2: " + FrameText(DCO.ThrusterFrames[2]) + " Alpha,Beta" +
                    InvariantText(DCO.AlphaSet2) + "° " + InvariantText(DCO.BetaSet2));
    H += NbspSpaces(rt::Trim(RunSummaryText) + "  Focus_radius(m)=" + LocaleText(DEL.FocusRadius) +
                    " Focus_GM(m3/s2)=" + LocaleText(DEL.FocusMu));
    H += NbspSpaces("ErrorMaxPerIntegrationStep:" + FormatPattern(DCO.EpsilonRadius, "#,##0.0#### m ") +
                    "EpsirFactorThrust:" + FormatPattern(DCO.InThrustFactor, "#,##0.0#### m ") +
                    CalendarDateT0Text);
    RunPanel& panel = Panel();
    const bool analytical = panel.AnalyticalPlanetTheory();
    for (int body : {1, 2}) {
        const RunPanel::PerturbingBodyBoxes boxes = panel.PerturbingBody(body);
        if (boxes.selected && !analytical) H += NbspSpaces(BodyLine(boxes));
    }
    header = rt::Replace(NbspSpaces(H), "_", NbspStr);
}
