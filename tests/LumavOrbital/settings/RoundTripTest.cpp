// A stored case survives its forms: each record kind, with a value other than the design value in
// every field, is opened in its form as a user opens it and saved untouched; every byte but those the
// save itself recomputes stays as it was. Each case runs in two number conventions: "." decimal with
// "," thousands, and "," decimal with "." thousands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Bytes of a record that a save writes anew (a time stamp, a value derived from others).
struct Recomputed {
    std::size_t offset, width;
};

// The byte runs where two encodings of a record differ outside the recomputed fields, as
// "offset+length" items; empty when the record came through unchanged.
std::string ChangedBytes(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         const std::vector<Recomputed>& recomputed) {
    if (before.size() != after.size()) return "length " + std::to_string(after.size());
    auto skipped = [&](std::size_t i) {
        for (const Recomputed& r : recomputed)
            if (i >= r.offset && i < r.offset + r.width) return true;
        return false;
    };
    std::ostringstream out;
    for (std::size_t i = 0; i < before.size();) {
        if (before[i] == after[i] || skipped(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < before.size() && before[j] != after[j] && !skipped(j)) ++j;
        out << i << "+" << (j - i) << " ";
        i = j;
    }
    return out.str();
}

template <std::size_t N>
void Fill(std::array<std::uint8_t, N>& bytes, std::uint8_t first) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
}

}  // namespace

void PrintTo(const UserLocale& locale, std::ostream* out) {
    *out << "decimal \"" << locale.decimalSeparator << "\" thousands \"" << locale.thousandsSeparator << "\"";
}

namespace {

const UserLocale kPointDecimal{".", ",", DateOrder::DayMonthYear};
const UserLocale kCommaDecimal{",", ".", DateOrder::DayMonthYear};

// Case 2 of a three-case database is the full case; cases 1 and 3 are the plain samples around it.
constexpr int kFullCase = 2;

DatabaseRecord FullMaster() {
    DatabaseRecord r = SampleMaster(kFullCase, kFullCase);
    r.Title = "Étude de transfert lunaire à 5° (révisée)";
    r.BuiltWith = "LumavOrbital 0.9 build élan";
    r.TimeStamp = "mardi, 3 mars, 2026 12:34:56";
    for (int k = 1; k <= 4; ++k) r.ExtensionNumbers[k] = kFullCase;
    r.Dataset = 1234.0625;
    Fill(r.Reserved1, 0x40);
    for (int k = 1; k <= 10; ++k) r.Texts[k] = "réservé " + std::to_string(k);
    r.LastCase = 7;
    r.NotHighP = 1;
    Fill(r.Reserved2, 0xA0);
    return r;
}

OrbitRecord FullOrbit() {
    OrbitRecord r{};
    r.AltApo = 5000000.5;
    r.AltPer = 1234567.5;
    r.Inclination = -12.375;
    r.Raan = 359.125;
    r.ArgPer = -45.5;
    r.StartAngle = -170.25;
    r.NodePlusTheta = 188.875;
    r.VisuRadii[0] = 42000000.5;
    r.VisuRadii[1] = 62000000.5;
    r.VisuRadii[2] = 100.5;
    r.VisuRadii[3] = 2.125;
    Fill(r.Reserved1, 0x10);
    r.Title = "Orbite martienne é ü ° ñ";
    r.FinalAngle = -20.5;
    r.HYPERBOLE = 0;
    r.Planetefoyer = "MARS";
    r.JulianDayT0 = 2460123.25;
    r.PuissanceVariable = 2;
    r.FocusMu = 4.282837e13;
    Fill(r.Reserved2, 0x20);
    for (int k = 1; k <= 4; ++k) r.Reserved3[k] = "réserve " + std::to_string(k);
    r.EllipsesBefore = 3;
    r.EllipsesAfter = 4;
    r.ProximityFactor = 5;
    r.OptionFlags = 1 + 3 + 15 + 31 + 63 + 127;  // every switch but "Paste values"
    for (int k = 1; k <= 5; ++k) r.OnceFlags[k] = k;
    return r;
}

ConfigRecord FullConfig() {
    ConfigRecord r{};
    r.InitialMass = 1234.5;
    r.MASSE_kg = 1100.25;
    r.Pousseeunitaire = 0.075;
    r.Isp = 3100.5;
    r.ThrustersPerSet = 4;
    r.CurrentFrame = 3;  // the frame of the last set the form shows
    r.BetaSet1 = -12.5;
    r.AlphaSet1 = 45.25;
    r.IntegrationRungeKuttaStep = -1.5;
    Fill(r.Spare76, 0x30);
    r.Title = "Propulsion électrique à 2 jeux";
    r.AmplificationPointe = 13.25;
    r.BetaSet2 = 100.125;
    r.AlphaSet2 = -30.5;  // frame 3: the box shows 59.5
    r.ThrustEfficiency = 0.875;
    r.EpsilonVelocity = 0.005;
    r.EpsilonRadius = 0.32;  // 64 times the velocity accuracy, as the form keeps them
    r.ShiftData = -7.5;
    r.InThrustFactor = 0.0025;
    r.OutOfPlaneInertialText = "0";
    for (int k = 1; k <= 4; ++k) r.SpareTexts[k] = "libre " + std::to_string(k);
    r.PackedOptions = 1 + 7;  // simultaneous firing, adjust beta
    Fill(r.Spare360, 0x50);
    r.ThrusterFrames[1] = 1;
    r.ThrusterFrames[2] = 3;
    // The inclination strategies exclude each other: one of them, not the design's.
    r.ConstanteInclinationWrtNodesFlag = 1;
    r.AdvancedInclinationFlag = 1;
    Fill(r.Spare392, 0x60);
    return r;
}

// What a save recomputes in each record.
const std::vector<Recomputed> kMasterRecomputed = {
    {68, 64},   // BuiltWith: the release that saves
    {132, 64},  // TimeStamp
    {216, 16},  // ExtensionNumbers: the extension records in memory
};
const std::vector<Recomputed> kOrbitRecomputed = {
    {100, 8},  // Period, from the apsides and the focus
    {152, 8},  // Vinfinity, the apoapsis box read again
    {208, 8},  // SaveTime
    {224, 8},  // FocusRadius, from the body table
};
const std::vector<Recomputed> kConfigRecomputed = {
    {180, 8},  // SaveTime
};

class RoundTripTest : public DatabaseTest, public ::testing::WithParamInterface<UserLocale> {
public:
    void SetUp() override {
        SetLocaleOverride(GetParam());
        DatabaseTest::SetUp();
        DrawingEngine = std::make_shared<RecordingDraw>();
        std::string parent;
        double period = 0, num = 0, moonGM = 0;
        TypeSelectionPlanete("Terre", EarthGM, EarthRadius, parent, period, num);
        TypeSelectionPlanete("Lune", moonGM, MoonRadius, parent, period, num);
        forms::SetEndHandler([](int) {});
        BuildDatabase(DataDirectory, 3);
        Replace(FullMaster());
        Replace(FullConfig());
        Replace(FullOrbit());
    }
    void TearDown() override {
        DrawingEngine.reset();
        DatabaseTest::TearDown();
        ClearLocaleOverride();
    }

    std::string At(const char* name) const { return FilePath(DataDirectory, name); }

    // Record kFullCase of a record file becomes r.
    template <typename R>
    void Replace(R r) {
        const char* file = FileName(r);
        r.RecordNumber = kFullCase;
        std::vector<std::uint8_t> bytes = FileBytes(At(file));
        const std::vector<std::uint8_t> b = EncodeRecord(r);
        std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>((kFullCase - 1) * b.size()));
        WriteFileBytes(At(file), bytes);
    }

    // The bytes of record n of a record file.
    std::vector<std::uint8_t> RecordBytes(const char* file, std::size_t n, std::size_t length) const {
        const std::vector<std::uint8_t> all = FileBytes(At(file));
        if (all.size() < n * length) return {};
        return {all.begin() + static_cast<std::ptrdiff_t>((n - 1) * length),
                all.begin() + static_cast<std::ptrdiff_t>(n * length)};
    }

    // Record n of the file of R against `expected`: the byte runs that differ outside the fields a
    // save recomputes ("" when none), or the record count when it is not `count`.
    template <typename R>
    std::string Stored(std::size_t n, R expected, std::size_t count = 3) const {
        const char* file = FileName(expected);
        const std::size_t length = EncodeRecord(expected).size();
        if (RecordsIn(At(file), length) != count) return "records " + std::to_string(RecordsIn(At(file), length));
        expected.RecordNumber = static_cast<std::int32_t>(n);
        return ChangedBytes(EncodeRecord(expected), RecordBytes(file, n, length), RecomputedIn(expected));
    }
    static const char* FileName(const DatabaseRecord&) { return "lumavda.set"; }
    static const char* FileName(const OrbitRecord&) { return "lumavel.set"; }
    static const char* FileName(const ConfigRecord&) { return "lumavco.set"; }
    static const std::vector<Recomputed>& RecomputedIn(const DatabaseRecord&) { return kMasterRecomputed; }
    static const std::vector<Recomputed>& RecomputedIn(const OrbitRecord&) { return kOrbitRecomputed; }
    static const std::vector<Recomputed>& RecomputedIn(const ConfigRecord&) { return kConfigRecomputed; }

    std::string Typed(const char* pointForm) const {
        std::string t = pointForm;
        if (GetParam().decimalSeparator == ",") std::replace(t.begin(), t.end(), '.', ',');
        return t;
    }

    // The full case selected in the browser, as the data-entry chain starts.
    void SelectFullCase() { ReadSelectedCase(kFullCase); }

    FrmManoeuvresForm& OpenMaster() {
        SelectFullCase();
        FrmManoeuvresForm& f = FrmManoeuvres();
        f.Show();
        return f;
    }
    FrmConfigForm& OpenConfig() {
        SelectFullCase();
        FrmConfigForm& f = frmConfig();
        f.Show();
        return f;
    }
    FrmEllipseForm& OpenOrbit() {
        SelectFullCase();
        FrmEllipseForm& f = FrmEllipse();
        f.Show();
        return f;
    }
};

INSTANTIATE_TEST_SUITE_P(Locales, RoundTripTest, ::testing::Values(kPointDecimal, kCommaDecimal),
                         [](const ::testing::TestParamInfo<UserLocale>& info) {
                             return info.param.decimalSeparator == "." ? std::string("PointDecimal")
                                                                       : std::string("CommaDecimal");
                         });

// ---- the master record ----

TEST_P(RoundTripTest, MasterRecordSavedUntouchedKeepsEveryField) {
    FrmManoeuvresForm& f = OpenMaster();
    f.Option4.SetValue(true);  // "Replace the previous"
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, FullMaster()), "");
}

TEST_P(RoundTripTest, MasterRecordTypedDatasetChangesThatFieldOnly) {
    DatabaseRecord expected = FullMaster();
    expected.Dataset = 2.5;
    FrmManoeuvresForm& f = OpenMaster();
    f.Texte13.SetText(Typed("2.5"));
    f.Option4.SetValue(true);
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, expected), "");
}

TEST_P(RoundTripTest, MasterRecordNewRecordAppendsAndLeavesTheSelectedCase) {
    FrmManoeuvresForm& f = OpenMaster();
    f.Option7.SetValue(true);  // "New record"
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, FullMaster(), 4), "");
    EXPECT_EQ(Stored(4, FullMaster(), 4), "");
}

// ---- the orbit record ----

TEST_P(RoundTripTest, OrbitRecordSavedUntouchedKeepsEveryField) {
    FrmEllipseForm& f = OpenOrbit();
    EXPECT_EQ(f.ListeModifiable1.Text(), "Mars");
    f.Commande1.SetValue(true);  // Save, "Replace" ticked
    EXPECT_EQ(Stored(kFullCase, FullOrbit()), "");
}

TEST_P(RoundTripTest, OrbitRecordTypedInclinationChangesThatFieldOnly) {
    OrbitRecord expected = FullOrbit();
    expected.Inclination = 63.5;
    FrmEllipseForm& f = OpenOrbit();
    f.Text3.SetText(Typed("63.5"));
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, expected), "");
}

TEST_P(RoundTripTest, OrbitRecordSavedWithReplaceUntickedAppendsACopy) {
    FrmEllipseForm& f = OpenOrbit();
    f.Coche7.SetValue(forms::vbUnchecked);
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, FullOrbit(), 4), "");
    EXPECT_EQ(Stored(4, FullOrbit(), 4), "");
}

// A hyperbolic departure from the Sun: the box shows the velocity at infinity, which the save puts in
// both the velocity and the apoapsis field.
TEST_P(RoundTripTest, OrbitHyperbolaAroundTheSunSavedUntouchedKeepsEveryField) {
    OrbitRecord hyperbola = FullOrbit();
    hyperbola.HYPERBOLE = 1;
    hyperbola.Vinfinity = 3456.125;
    hyperbola.Planetefoyer = "SUN";
    Replace(hyperbola);
    FrmEllipseForm& f = OpenOrbit();
    EXPECT_EQ(f.ListeModifiable1.Text(), "Sun");
    EXPECT_EQ(f.Coche1.Value(), forms::vbChecked);
    f.Commande1.SetValue(true);
    hyperbola.AltApo = hyperbola.Vinfinity;
    EXPECT_EQ(Stored(kFullCase, hyperbola), "");
}

// ---- the configuration record ----

TEST_P(RoundTripTest, ConfigRecordSavedUntouchedKeepsEveryField) {
    FrmConfigForm& f = OpenConfig();
    f.Commande1.SetValue(true);  // Save, "Replace" ticked
    EXPECT_EQ(Stored(kFullCase, FullConfig()), "");
}

TEST_P(RoundTripTest, ConfigRecordTypedIspChangesThatFieldOnly) {
    ConfigRecord expected = FullConfig();
    expected.Isp = 4200.75;
    FrmConfigForm& f = OpenConfig();
    f.Text3.SetText(Typed("4200.75"));
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, expected), "");
}

TEST_P(RoundTripTest, ConfigRecordSavedWithReplaceUntickedAppendsACopy) {
    FrmConfigForm& f = OpenConfig();
    f.Coche7.SetValue(forms::vbUnchecked);
    f.Commande1.SetValue(true);
    EXPECT_EQ(Stored(kFullCase, FullConfig(), 4), "");
    EXPECT_EQ(Stored(4, FullConfig(), 4), "");
}

}  // namespace
