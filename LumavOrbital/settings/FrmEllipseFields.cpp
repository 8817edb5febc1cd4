// The orbit form's linked fields: apsis altitudes with semi-major axis and eccentricity, the Julian
// day of time 0 with its calendar date, the reference radius cycle and the variable-power flag.
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPropuls.h"
#include "LumavOrbital/settings/OrbitFormRules.h"
#include "platform/forms/TagMark.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Numbers.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

const char* const kBusy = "busy";
const char* const kWorking = "Travail";
const char* const kForced = "Force";

double Number(const forms::TextBox& box) { return ValText(box.Text()); }

// Sets the boxes' tags to "busy" while a conversion writes into them, so that their own handlers
// stay still.
class BusyBoxes {
public:
    BusyBoxes(std::initializer_list<forms::TextBox*> boxes) : boxes_(boxes) {
        for (forms::TextBox* b : boxes_) b->SetTag(kBusy);
    }
    ~BusyBoxes() {
        for (forms::TextBox* b : boxes_) b->SetTag("");
    }
    BusyBoxes(const BusyBoxes&) = delete;
    BusyBoxes& operator=(const BusyBoxes&) = delete;

private:
    std::vector<forms::TextBox*> boxes_;
};

}  // namespace

// ---- apsis altitudes, semi-major axis, eccentricity ----

void FrmEllipseForm::ApsesToAxis() {
    BusyBoxes busy{&Text30, &Text31};
    QuietStep([&] {
        const double R = FocusRadius(ListeModifiable1.Text());
        const double ha = Number(Text1), hp = Number(Text2);
        const double q = rt::CheckedDiv(ha + R, hp + R);
        const double e = rt::CheckedDiv(q - 1, q + 1);
        Text30.SetText(FormatK1b((ha + hp + 2 * R) / 2));
        Text31.SetText(FormatD9(e));
    });
}

void FrmEllipseForm::Text1_DblClick() {
    if (Text1.Tag().empty()) ApsesToAxis();
}

void FrmEllipseForm::Text2_Change() {
    if (Text2.Tag().empty()) ApsesToAxis();
}

// The periapsis moves to give the new semi-major axis; when it would pass the apoapsis the two
// exchange roles, and a periapsis radius below 0 is held at 1 m.
void FrmEllipseForm::Text30_DblClick() {
    if (!Text30.Tag().empty()) return;
    BusyBoxes busy{&Text31, &Text1, &Text2};
    QuietStep([&] {
        const double R = FocusRadius(ListeModifiable1.Text());
        const double ha = Number(Text1);
        const double a = LocaleStrictNumber(Text30.Text());
        double hn = 2 * a - 2 * R - ha;
        if (R + hn < 0) {
            hn = 1 - R;
            Text1.SetText(FormatK1b(2 * a - 2 * R - hn));
            Text2.SetText(FormatK1b(hn));
        } else if (hn < ha) {
            Text2.SetText(FormatK1b(hn));
        } else {
            Text1.SetText(FormatK1b(hn));
            Text2.SetText(FormatK1b(ha));
        }
    });
}

void FrmEllipseForm::Text31_DblClick() {
    if (!Text31.Tag().empty()) return;
    BusyBoxes busy{&Text1, &Text2, &Text30};
    QuietStep([&] {
        const double R = FocusRadius(ListeModifiable1.Text());
        const double e = Number(Text31), a = Number(Text30);
        Text1.SetText(FormatK1b((e + 1) * a - R));
        Text2.SetText(FormatK1b(a * (1 - e) - R));
    });
}

// ---- Julian day of time 0 and its calendar date ----

void FrmEllipseForm::Texte3_Change() {
    if (!Texte3.Tag().empty()) return;
    const forms::TagMark working(Texte3, kWorking, forms::TagMark::Clear);
    double year = 0, month = 0, day = 0, jd = 0;
    QuietStep([&] { JDToCalendar(Number(Texte3), year, month, day); });
    // Each date box runs its handler, which keeps the epoch texts but leaves this box alone.
    QuietStep([&] { Texte4(2).SetText(rt::CStr(year)); });
    QuietStep([&] { Texte4(1).SetText(rt::CStr(month)); });
    QuietStep([&] { Texte4(0).SetText(rt::CStr(day)); });
    QuietStep([&] {
        double dayCount = 0;
        CalendarToJD(year, month, day, jd, dayCount);
        JobReadWrites.Write([dayCount] { StartDayCount = dayCount; });  // a running job reads it
    });
}

void FrmEllipseForm::Texte4_Change(int) {
    const double year = Number(Texte4(2)), month = Number(Texte4(1)), day = Number(Texte4(0));
    // A running job reads both: they wait for its end, the Julian day box follows at once.
    const std::string dateText =
        "____CalendarDate_at_T=0_@" + Texte4(0).Text() + "/" + Texte4(1).Text() + "/" + Texte4(2).Text();
    JobReadWrites.Write([dateText] { CalendarDateT0Text = dateText; });
    double jd = 0;
    bool converted = false;
    QuietStep([&] {
        double dayCount = 0;
        CalendarToJD(year, month, day, jd, dayCount);
        JobReadWrites.Write([dayCount] { StartDayCount = dayCount; });
        converted = true;
    });
    if (Texte3.Tag() == kWorking) return;
    // A date the user changes ends whatever linked the Julian day box (a transfer's "UpdateLambert"):
    // the tag is left empty.
    const forms::TagMark forced(Texte3, kForced, forms::TagMark::Clear);
    // A date that cannot be converted (a month beyond the calendar) leaves the Julian day as typed.
    if (!converted) return;
    QuietStep([&] { Texte3.SetText(rt::CStr(jd)); });
}

// ---- reference radius: apoapsis radius, periapsis radius, the value before, and again ----

void FrmEllipseForm::Textevisu_DblClick(int Index) {
    if (Index != 0) return;
    RadiusRefCycle += 1;
    if (RadiusRefCycle > 2) RadiusRefCycle = 0;
    const double R = FocusRadius(ListeModifiable1.Text());
    if (EarthFocus()) JobReadWrites.Write([] { FrameTiltDeg = EarthEquatorTiltDeg; });  // a running job reads it
    switch (RadiusRefCycle) {
        case 0: Textevisu(0).SetText(rt::CStr(SavedRadiusRef)); break;
        case 1:
            SavedRadiusRef = Number(Textevisu(0));
            Textevisu(0).SetText(rt::CStr(Number(Text1) + R));
            break;
        default: Textevisu(0).SetText(rt::CStr(Number(Text2) + R)); break;
    }
}

// ---- variable-power flag ----

void FrmEllipseForm::Texte6_Change() {
    const double flag = Number(Texte6);
    JobReadWrites.Write([flag] { DEL.PuissanceVariable = flag; });  // a running job reads it
    frmPropuls().SetVisible(flag != 0);
}
