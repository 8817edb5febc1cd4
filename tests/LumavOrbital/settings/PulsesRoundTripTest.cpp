// A stored manoeuvre case survives the manoeuvre form: opened as the data-entry chain shows it and
// saved untouched, its Manoeuvre record and its extension keep every byte that the form does not
// recompute on save, in a point-decimal and in a comma-decimal locale; a typed edit of one box
// changes that field alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Byte ranges of the Manoeuvre record that Save recomputes whatever the boxes show.
struct Field {
    std::size_t offset, width;
    const char* name;
};
constexpr Field kSaveTime{652, 8, "SaveTime"};

ManoeuvreRecord EveryFieldSet() {
    ManoeuvreRecord r;
    r.NbSimples = 37;
    r.NbDoubles = 3;
    r.HalfArc = 42.5;
    r.ApsideNumber = 10001.25;  // "No inertial" and apside 1.25
    r.EccentricAnomalyFlag = 1.0;
    r.OppositeShift = 1.5;
    r.CoefBeta = 0;  // stored 0 outside "minutes of time"
    r.CriterionName = "AltApoMini";
    r.AltApoLimit = 1234567.125;
    r.AltPerLimit = -250.5;
    r.EccLimit = 0.125;
    r.TimeEndDuration = 86400.5;
    r.NbArcsScheduled = 77;
    r.PulsesBeforeCriteria = 3;
    r.PerturbSwitch = "avecperturb";
    r.Body1Theta = -12.5;
    r.Body1Time0 = 1234.5;
    r.Body1Inclination = 1.5;
    r.Body1Raan = -45.25;
    for (std::size_t i = 0; i < r.Reserved1.size(); ++i) r.Reserved1[i] = static_cast<std::uint8_t>(0xA0 + i);
    r.ArcMode = "angle";
    r.Comment = "Commentaire d'été";
    r.ActualAltLimit = 5000.5;
    r.PerigeeDV = 2.5;
    for (std::size_t i = 0; i < r.Reserved2.size(); ++i) r.Reserved2[i] = static_cast<std::uint8_t>(i + 1);
    r.EndTimeLimit = 9999.5;
    r.Reserved3.fill(0x5A);
    r.VLimit = 3000.25;
    r.NbArcsTotal = 2 * 3 + 37;
    r.ThrusterSet = 2;
    r.CurrentHalfArc = 11.5;
    r.ArcCentreAngle = 33.5;
    r.Title = "Transfert à Jupiter, été";
    r.FirstArcCentre = 3;
    r.CriterionCode = 10;
    r.AlternateSets = 1;
    r.MinutesOfTime = 0;
    r.CorrectionFactor = 2.5;
    r.Body1Selected = 1;
    r.Body2Selected = 1;
    r.Body1ArgPer = -30.5;
    r.Body1Ecc = 0.0485;
    r.Body2Time0 = -3600;  // shown without decimals
    r.Body2Theta = 100.5;
    r.Body2ArgPer = -10.25;
    r.Body2Inclination = 7.25;
    r.Body2Raan = 200.5;
    r.Body2Ecc = 0.0167;
    r.Reserved4.fill(0x11);
    r.VariableLastArc = 1;
    r.Body1PeriodDays = 4332.59;
    r.Body2PeriodDays = 365.25;
    r.PerturbBodies[1] = "JUPITER";
    r.PerturbBodies[2] = "SUN";
    r.MANUEL = 1;
    r.J2Flag = 2;
    r.SpiralFlag = 1;
    r.SaveTime = 45000.5;
    r.DataVorlane = 0;
    r.EclipseFlag = 1;
    r.EventsFileName = "plan d'été.txt";  // kept while the arcs are not read from it
    r.Reserved5.fill(0x22);
    r.J22Flag = 2;
    r.Reserved6.fill(0x33);
    r.VInfinityLimit = 2500.5;
    r.InclinationFixed = 1;
    r.SunPressureFlag = 1;
    r.SunPressureArea = 12.75;
    r.JulianDayT0 = 2460123.25;
    r.AeroFlag = 1;
    r.AeroModel = 2;
    r.AeroArea = 3.5;
    r.TimeLog = "100 200 300 400";
    r.ArcTimingMode = 0;
    r.ReduceThrust = 0.75;
    r.LagrangeTrim = 1;
    r.Reserved7.fill(0x44);
    return r;
}

ExtensionRecord EveryExtensionSlotSet() {
    ExtensionRecord x{};
    const double values[7] = {0, 2.25, 65000000.5, 310.5, 12.25, 900.5, 4.5};
    for (int k = 1; k <= 6; ++k) x.Values[k] = values[k];
    for (int k = 1; k <= 3; ++k) x.Flags[k] = 1;
    // Slots the form does not use travel untouched.
    x.Values[7] = -77.5;
    x.Values[100] = 1e-9;
    x.Names[1] = "nom é";
    x.Flags[50] = 9;
    return x;
}

struct LocaleCase {
    const char* name;
    UserLocale locale;
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class PulsesRoundTripTest : public OrbitFormTest, public ::testing::WithParamInterface<LocaleCase> {
public:
    void SetUp() override {
        OrbitFormTest::SetUp();
        SetLocaleOverride(GetParam().locale);
        ResetLocaleNumbers();
    }

    std::string ExtensionPath() const { return FilePath(DataDirectory, "lumavn13.set"); }

    // Three cases; the middle one carries every field. The orbit record in memory is a Mars case
    // with a fractional epoch, as the browser leaves it after selecting the case.
    void WriteCase(const ManoeuvreRecord& record = EveryFieldSet()) {
        ManoeuvreRecord plain;
        plain.Title = "autre";
        WriteRecords(ManoeuvreFile(), std::vector<ManoeuvreRecord>{plain, record, plain});
        std::vector<ExtensionRecord> ext{SampleExtension(13, 1), EveryExtensionSlotSet(), SampleExtension(13, 3)};
        WriteRecords(ExtensionPath(), ext);
        DEL.Planetefoyer = "MARS";
        DEL.AltApo = 5000000;
        DEL.AltPer = 300000;
        DEL.Inclination = 25;
        DEL.JulianDayT0 = 2460123.25;
        CurrentSubRecordNumbers.Manoeuvre = 2;
    }

    // The form shown for another case first, then for this one, and its record saved as it stands:
    // every switch and list then changes on the way in, as when an analyst goes from case to case.
    FrmPulsesForm& OpenAndSave() {
        FrmPulsesForm& f = FrmPulses();
        ScriptedDialogs dialogs;  // nothing scripted: opening or saving the case asks nothing
        CurrentSubRecordNumbers.Manoeuvre = 1;
        f.Show();
        f.Hide();
        CurrentSubRecordNumbers.Manoeuvre = 2;
        f.Show();
        EXPECT_EQ(f.DéfilementH1.Value(), 2);
        f.Commande1.Click();
        return f;
    }

    // The offsets whose bytes differ between two byte strings.
    static std::set<std::size_t> Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::set<std::size_t> out;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) out.insert(i);
        return out;
    }
    static std::set<std::size_t> Span(const Field& f) {
        std::set<std::size_t> out;
        for (std::size_t i = 0; i < f.width; ++i) out.insert(f.offset + i);
        return out;
    }
    // Differences that lie outside the given fields, as readable offsets.
    static std::string Unexpected(const std::set<std::size_t>& diff, std::initializer_list<Field> allowed) {
        std::string out;
        for (std::size_t i : diff) {
            bool inside = false;
            for (const Field& f : allowed) inside = inside || (i >= f.offset && i < f.offset + f.width);
            if (!inside) out += std::to_string(i) + " ";
        }
        return out;
    }
};

TEST_P(PulsesRoundTripTest, UntouchedSaveKeepsEveryStoredByte) {
    WriteCase();
    const std::vector<std::uint8_t> before = FileBytes(ManoeuvreFile());
    const std::vector<std::uint8_t> extBefore = FileBytes(ExtensionPath());
    OpenAndSave();

    const std::vector<std::uint8_t> after = FileBytes(ManoeuvreFile());
    ASSERT_EQ(after.size(), before.size());  // replaced in place, not appended
    const std::set<std::size_t> diff = Differences(before, after);
    const std::size_t second = ManoeuvreRecordLength;
    const Field saveTime{second + kSaveTime.offset, kSaveTime.width, kSaveTime.name};
    EXPECT_EQ(Unexpected(diff, {saveTime}), "");
    const ManoeuvreRecord saved = RecordAt<ManoeuvreRecord>(ManoeuvreFile(), 2, ManoeuvreRecordLength);
    ManoeuvreRecord want = EveryFieldSet();
    want.RecordNumber = 2;
    want.SaveTime = saved.SaveTime;
    EXPECT_EQ(saved, want);  // names the fields on failure through the offsets above
    EXPECT_EQ(FileBytes(ExtensionPath()), extBefore);
}

// The other arc modes: a time log (whose arcs and half arc the boxes then show) and minutes around
// the apside.
TEST_P(PulsesRoundTripTest, UntouchedSaveKeepsEveryStoredByteInTheOtherArcModes) {
    ManoeuvreRecord timeLog = EveryFieldSet();
    timeLog.EccentricAnomalyFlag = 0;
    timeLog.MinutesOfTime = 1;
    timeLog.ArcMode = "temps";
    timeLog.TimeLog = "1000 1600 5000 5600";
    timeLog.NbSimples = timeLog.NbArcsScheduled = 2;  // two arcs of 2 x 5 minutes in the log
    timeLog.NbDoubles = 0;
    timeLog.HalfArc = timeLog.CoefBeta = 5;
    timeLog.NbArcsTotal = 2;
    ManoeuvreRecord aroundApside = EveryFieldSet();
    aroundApside.EccentricAnomalyFlag = 0;
    aroundApside.ArcTimingMode = 4;
    for (const ManoeuvreRecord& r : {timeLog, aroundApside}) {
        SCOPED_TRACE(r.MinutesOfTime == 1 ? "time log" : "minutes around the apside");
        WriteCase(r);
        const std::vector<std::uint8_t> before = FileBytes(ManoeuvreFile());
        OpenAndSave();
        const Field saveTime{ManoeuvreRecordLength + kSaveTime.offset, kSaveTime.width, kSaveTime.name};
        EXPECT_EQ(Unexpected(Differences(before, FileBytes(ManoeuvreFile())), {saveTime}), "");
        FrmPulses().Hide();
    }
}

TEST_P(PulsesRoundTripTest, TypedEditChangesThatFieldOnly) {
    WriteCase();
    FrmPulsesForm& f = OpenAndSave();
    struct Edit {
        forms::TextBox* box;
        const char* text;  // typed with the locale's decimal separator
        Field field;
        bool extension;
    };
    const std::string dec = DecimalSeparator();
    const std::string raan = "-46" + dec + "5", flyBy = "64000000" + dec + "25";
    const Edit edits[] = {{&f.Texte9, raan.c_str(), {196, 8, "Body1Raan"}, false},
                          {&f.Texte11, "Vers Jupiter à nouveau", {412, 32, "Title"}, false},
                          {&f.Text25, flyBy.c_str(), {4 + 8, 8, "DN.Values(2)"}, true}};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.field.name);
        const std::vector<std::uint8_t> before = FileBytes(ManoeuvreFile());
        const std::vector<std::uint8_t> extBefore = FileBytes(ExtensionPath());
        e.box->SetText(e.text);
        f.Commande1.Click();
        const std::size_t base = ManoeuvreRecordLength;
        const std::set<std::size_t> diff = Differences(before, FileBytes(ManoeuvreFile()));
        const std::set<std::size_t> extDiff = Differences(extBefore, FileBytes(ExtensionPath()));
        const Field saveTime{base + kSaveTime.offset, kSaveTime.width, "SaveTime"};
        if (e.extension) {
            EXPECT_EQ(Unexpected(diff, {saveTime}), "");
            const Field slot{ExtensionRecordLength + e.field.offset, e.field.width, e.field.name};
            EXPECT_EQ(Unexpected(extDiff, {slot}), "");
            EXPECT_FALSE(extDiff.empty());
        } else {
            const Field edited{base + e.field.offset, e.field.width, e.field.name};
            EXPECT_EQ(Unexpected(diff, {saveTime, edited}), "");
            EXPECT_FALSE(Unexpected(diff, {saveTime}).empty());
            EXPECT_TRUE(extDiff.empty());
        }
    }
    const ManoeuvreRecord saved = RecordAt<ManoeuvreRecord>(ManoeuvreFile(), 2, ManoeuvreRecordLength);
    EXPECT_EQ(saved.Body1Raan, -46.5);
    EXPECT_EQ(rt::Trim(saved.Title.Text()), "Vers Jupiter à nouveau");
    const ExtensionRecord ext = RecordAt<ExtensionRecord>(ExtensionPath(), 2, ExtensionRecordLength);
    EXPECT_EQ(ext.Values[2], 64000000.25);
}

INSTANTIATE_TEST_SUITE_P(Locales, PulsesRoundTripTest,
                         ::testing::Values(LocaleCase{"PointDecimal", {".", ",", DateOrder::MonthDayYear}},
                                           LocaleCase{"CommaDecimal", {",", ".", DateOrder::DayMonthYear}}),
                         [](const ::testing::TestParamInfo<LocaleCase>& i) { return std::string(i.param.name); });

}  // namespace
