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
#include "platform/locale/Locale.h"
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

namespace {

// Appends every part to the header with its blanks made no-break spaces.
template <typename... Parts>
void Put(std::string& H, const Parts&... parts) {
    (AppendNbspSpaces(H, std::string_view(parts)), ...);
}

// The key of the header's part after its time: every input of that part, byte for byte.
class TailKey {
public:
    void Clear() { bytes_.clear(); }
    void Add(std::string_view text) {
        Add(static_cast<double>(text.size()));
        bytes_.append(text);
    }
    void Add(double x) { bytes_.append(reinterpret_cast<const char*>(&x), sizeof x); }
    void Add(const RunPanel::PerturbingBodyBoxes& b) {
        Add(b.selected ? 1.0 : 0.0);
        for (const std::string* t : {&b.name, &b.shift, &b.th, &b.raan, &b.w, &b.i, &b.ecc, &b.tday}) Add(*t);
    }
    template <std::size_t N>
    void Add(const rt::FixedString<N>& f) {
        bytes_.append(f.Data(), N);
    }
    bool operator==(const TailKey&) const = default;

private:
    std::string bytes_;
};

// The part after the time changes only with the case, the settings and the locale: the last one made
// is kept with its key and taken again while the key is the same.
struct KeptTail {
    TailKey key, scratch;
    std::string text;  // no-break spaces in place of blanks and underscores
    bool made = false;
};
KeptTail& Kept() {
    static KeptTail kept;
    return kept;
}

// The part after the time, its blanks made no-break spaces (the underscores are left).
std::string TailText(const std::string& frame1, const std::string& frame2, bool analytical,
                     const RunPanel::PerturbingBodyBoxes& body1, const RunPanel::PerturbingBodyBoxes& body2) {
    const std::string& NL = NewLineStr;
    std::string H;
    H.reserve(1536);
    Put(H, " Software ", ReleaseId, " Workstation ", rt::Trim(StationName));
    if (RecordSavedFlag == 0)
        Put(H, NL, NL,
            "WARNING THE DATABASE RECORD USED FOR THE COMPUTATIONS WAS NOT SAVED. VALIDITY: NO "
            "TRACEABILITY. FOR INFORMATION THE MOST RELEVANT RECORD WAS: ");
    Put(H, NL, rt::Trim(DDA.Title.Text()), "| @DatabaseRecordNumber ", FormatPattern(DDA.RecordNumber, "##0"), "/",
        FormatPattern(DatabaseRecordCount, "#0"), " UserDataSetNumber ",
        FormatPattern(UserDataSetNumber, "###,##0.0#######"), " DataBasePath @", DataDirectory, " SavedDate ",
        DDA.TimeStamp.Text(), "  S/W: ", rt::Trim(DDA.BuiltWith.Text()));
    Put(H, NL, "  ISP=", InvariantText(DCO.Isp), "  Thruster1: ", frame1, " Alpha,Beta", InvariantText(DCO.AlphaSet1),
        "° ", InvariantText(DCO.BetaSet1), "° ");
    Put(H, "  Thruster2: ", frame2, " Alpha,Beta", InvariantText(DCO.AlphaSet2), "° ", InvariantText(DCO.BetaSet2));
    Put(H, rt::Trim(RunSummaryText), "  Focus_radius(m)=", LocaleText(DEL.FocusRadius), " Focus_GM(m3/s2)=",
        LocaleText(DEL.FocusMu));
    Put(H, "ErrorMaxPerIntegrationStep:", FormatPattern(DCO.EpsilonRadius, "#,##0.0#### m "),
        "EpsirFactorThrust:", FormatPattern(DCO.InThrustFactor, "#,##0.0#### m "), CalendarDateT0Text);
    for (const RunPanel::PerturbingBodyBoxes* boxes : {&body1, &body2})
        if (boxes->selected && !analytical) Put(H, BodyLine(*boxes));
    return H;
}

}  // namespace

void BuildRunHeader(std::string& header) {
    std::string label = "End";
    if (StartDateStamp == 0) {
        StartDateStamp = rt::Date();
        label = "Start";
    }
    std::string H;
    Put(H, "The ", LongDateTimeText("dddd,_d mmmm, yyyy", " ttttt"));
    UserWarning("_" + H + NbspSpaces("  (" + label + "_of_Computation)"), "");
    // The thruster frames read a settings text whose reading may raise an alert: read at every header.
    const std::string frame1 = FrameText(DCO.ThrusterFrames[1]), frame2 = FrameText(DCO.ThrusterFrames[2]);
    RunPanel& panel = Panel();
    const bool analytical = panel.AnalyticalPlanetTheory();
    const RunPanel::PerturbingBodyBoxes body1 = panel.PerturbingBody(1), body2 = panel.PerturbingBody(2);
    // Every part goes in without blanks; a no-break space holding a blank would need a second pass.
    if (NbspStr.find(' ') != std::string::npos) {
        H += TailText(frame1, frame2, analytical, body1, body2);
        header = rt::Replace(NbspSpaces(H), "_", NbspStr);
        return;
    }
    KeptTail& kept = Kept();
    TailKey& key = kept.scratch;
    key.Clear();
    for (const std::string* t : std::initializer_list<const std::string*>{
             &ReleaseId, &StationName, &NewLineStr, &NbspStr, &DataDirectory, &RunSummaryText, &CalendarDateT0Text,
             &frame1, &frame2})
        key.Add(*t);
    for (double x : {RecordSavedFlag, static_cast<double>(DDA.RecordNumber), DatabaseRecordCount, UserDataSetNumber,
                     DCO.Isp, DCO.AlphaSet1, DCO.BetaSet1, DCO.AlphaSet2, DCO.BetaSet2, DEL.FocusRadius, DEL.FocusMu,
                     DCO.EpsilonRadius, DCO.InThrustFactor, analytical ? 1.0 : 0.0})
        key.Add(x);
    key.Add(DDA.Title);
    key.Add(DDA.TimeStamp);
    key.Add(DDA.BuiltWith);
    key.Add(body1);
    key.Add(body2);
    const UserLocale& locale = CurrentLocale();
    key.Add(locale.decimalSeparator);
    key.Add(locale.thousandsSeparator);
    key.Add(static_cast<double>(locale.dateOrder));
    if (!kept.made || !(key == kept.key)) {
        kept.made = false;
        kept.text = rt::Replace(TailText(frame1, frame2, analytical, body1, body2), "_", NbspStr);
        std::swap(kept.key, kept.scratch);
        kept.made = true;
    }
    // The underscores become no-break spaces one by one: the two parts can be replaced apart.
    header = rt::Replace(H, "_", NbspStr);
    header += kept.text;
}
