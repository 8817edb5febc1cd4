// The body table of the Sun System run: selection by the boxes, the catalogue copy and the comet and
// vehicle columns of the workbook, and what happens when the workbook fails.
#include "LumavOrbital/nbody/SunSystemBodies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/nbody/HelioEcliptic.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/BodyTable.h"
#include "shared/VectorRoutines.h"
#include "tests/LumavOrbital/nbody/NbodyFixture.h"
#include "tests/shared/AlertLog.h"

namespace {

// Collects the names of bodies 1 to count from the table; count arrives as a double from
// ReadSunSystemBodies and is truncated to long, so a count of 0 gives an empty list.
std::vector<std::string> Names(double count) {
    std::vector<std::string> names;
    for (long i = 1; i <= static_cast<long>(count); ++i) names.push_back(SunSystemBodies[i].Name);
    return names;
}

using Strings = std::vector<std::string>;

}  // namespace

// Each case sets all 13 boxes, reads the table and expects the bodies in box order, the comet and
// vehicle positions in the table, and -1 for each one not taken.
TEST_F(NbodyTest, BoxesSelectBodiesInBoxOrder) {
    struct Case {
        std::vector<double> boxes;  // values of boxes 0..12
        Strings names;
        double comet, vehicle;
    } cases[] = {
        // The boxes as designed: the Sun grayed (2), the Earth and the Moon ticked.
        {{2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {"Sun", "Earth", "Moon"}, -1, -1},
        // Only a value of exactly 1 takes a planet; the Sun is taken from 1 up.
        {{0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"Mercury", "Earth"}, -1, -1},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {"Sun", "TestProbe"}, -1, 2},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {"Sun", "Mercury", "Venus", "Earth", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
          "TestComet", "TestProbe"},
         12, 13},
    };
    // The cases share one fixture and table, so each call must rebuild the table and renumber it
    // from 1 whatever the previous case left.
    for (const Case& c : cases) {
        for (int k = 0; k < 13; ++k) panel.sunSystemBoxes[k] = c.boxes[k];
        // Starting at -1 means that a case expecting -1 also passes if the function leaves the
        // value untouched.
        double comet = -1, vehicle = -1, count = 0;
        ReadSunSystemBodies(comet, vehicle, count);
        EXPECT_EQ(Names(count), c.names);
        EXPECT_EQ(comet, c.comet);
        EXPECT_EQ(vehicle, c.vehicle);
        // The global vehicle number is expected to mirror the vehicle position, with 0 in place of
        // -1 when there is no vehicle.
        EXPECT_EQ(SunSystemVehicleNumber, c.vehicle < 0 ? 0 : c.vehicle);
        // Numbers are consecutive table indices, not box indices: in the second case Earth, from
        // box 3, becomes number 2.
        for (long i = 1; i <= static_cast<long>(count); ++i) EXPECT_EQ(SunSystemBodies[i].Number, i);
    }
}

TEST_F(NbodyTest, CatalogueBodiesAreCopiedWithTheirMassFromTheirGM) {
    double comet = -1, vehicle = -1, count = 0;
    // Boxes 0, 3, 4 and 6 give Sun, Earth, Moon and Jupiter at indices 1 to 4, which is what the
    // index lookups below rely on.
    SelectBoxes({0, 3, 4, 6});
    ReadSunSystemBodies(comet, vehicle, count);
    ASSERT_EQ(count, 4);
    const SunSystemBody& earth = SunSystemBodies[2];
    EXPECT_EQ(earth.GM, 3.986005e14);
    EXPECT_EQ(earth.ParentGM, 1.32715e20);
    EXPECT_EQ(earth.PeriodDays, 365.256);
    EXPECT_EQ(earth.PeriapsisAngleDeg, 102.83);  // the catalogue's perihelion longitude
    EXPECT_EQ(earth.ParentName, "Sun");
    EXPECT_EQ(earth.RadiusKm, 6378.137);
    EXPECT_EQ(earth.TiltDeg, 23.45);
    EXPECT_EQ(earth.EpochText, "0");
    EXPECT_EQ(SunSystemBodies[3].ParentName, "Earth");
    EXPECT_EQ(SunSystemBodies[3].TiltDeg, 6.68);
    EXPECT_EQ(SunSystemBodies[1].ParentName, "mlkwy");
    // The mass of the Earth, 5.9736e24 kg with this constant.
    EXPECT_NEAR(earth.Mass, 5.97368e24, 1e20);
    // Exact equality pins the mass as GM divided by 6.67259e-11 in double: 3.986005e14 /
    // 6.67259e-11 ≈ 5.97368e24 kg.
    EXPECT_EQ(earth.Mass, 3.986005e14 / 6.67259e-11);
    EXPECT_EQ(SunSystemBodies[4].Name, "Jupiter");
    // The catalogue copy gives no position; it is computed later, as the sample-workbook test does
    // through SystSolCalculOrbitHelioEcliptic.
    EXPECT_EQ(earth.Position, Vec3{});
}

TEST_F(NbodyTest, WorkbookColumnsFillTheCometAndTheVehicle) {
    double comet = -1, vehicle = -1, count = 0;
    // Boxes 11 and 12 take the workbook's comet and vehicle columns, placed after Sun and Earth at
    // indices 3 and 4.
    SelectBoxes({0, 3, 11, 12});
    ReadSunSystemBodies(comet, vehicle, count);
    ASSERT_EQ(count, 4);
    ASSERT_EQ(comet, 3);
    ASSERT_EQ(vehicle, 4);
    const SunSystemBody& c = SunSystemBodies[3];
    EXPECT_EQ(c.Name, "TestComet");
    EXPECT_EQ(c.GM, 1000);
    EXPECT_EQ(c.ParentGM, 1.3271244e20);
    EXPECT_EQ(c.PeriodDays, 1000);
    EXPECT_EQ(c.InclinationDeg, 10);
    EXPECT_EQ(c.Eccentricity, 0.5);
    EXPECT_EQ(c.NodeDeg, 20);
    EXPECT_EQ(c.PeriapsisAngleDeg, 30);
    EXPECT_EQ(c.EpochText, "epoch text");
    EXPECT_EQ(c.ParentName, "sun");
    EXPECT_EQ(c.RadiusKm, 3);
    EXPECT_EQ(c.Mass, 1000 / 6.67259e-11);
    const SunSystemBody& v = SunSystemBodies[4];
    EXPECT_EQ(v.Name, "TestProbe");
    EXPECT_EQ(v.GM, 2);
    EXPECT_EQ(v.ParentName, "EARTH");
    EXPECT_EQ(v.RadiusKm, 0.001);
    EXPECT_EQ(v.Position, (Vec3{{1.5e11, 2e10, -3e9}}));
    EXPECT_EQ(v.Velocity, (Vec3{{100, -200, 300}}));
    EXPECT_EQ(v.TiltDeg, 12.5);  // row 45; rows 43, 44 and 46 are not read
}

// A vehicle column that cannot be used no longer takes the values of the comet read before it, and
// neither failure is silent.
class BrokenWorkbook : public NbodyTest {
protected:
    // Writes a tab-separated file under the workbook's name: 25 empty lines, then one line per row
    // from 26 up, with 14 leading tabs so the pair lands in columns O and P.
    void Write(const std::vector<std::pair<std::string, std::string>>& rows26to46) {
        ASSERT_TRUE(dir_.isValid());
        SetWorkbookFolders({dir_.path().toStdString()});
        QFile f(dir_.filePath("astresNew.xls"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int r = 1; r <= 25; ++r) f.write("\r\n");
        for (const auto& [o, p] : rows26to46) f.write(("\t\t\t\t\t\t\t\t\t\t\t\t\t\t" + o + "\t" + p + "\r\n").c_str());
    }
    // Rows 26 to 46 carry the same text in both columns, except the name row, which holds C for
    // the comet and V for the vehicle.
    static std::vector<std::pair<std::string, std::string>> Good() {
        const char* o[] = {"C", "1", "1.3271244E+20", "100", "0", "0.1", "0", "0", "0", "Sun", "1",
                           "0", "0", "0", "0", "0", "0", "", "", "0", ""};
        std::vector<std::pair<std::string, std::string>> rows;
        for (const char* x : o) rows.push_back({x, x});
        rows[0].second = "V";
        return rows;
    }
    QTemporaryDir dir_;
};

TEST_F(BrokenWorkbook, AnEmptyVehicleColumnLeavesTheVehicleOutAndSaysSo) {
    auto rows = Good();
    // Only column P is cleared, so the comet stays valid and only the vehicle fails.
    for (auto& r : rows) r.second.clear();
    Write(rows);
    AlertLog alerts;
    double comet = -1, vehicle = -1, count = 0;
    SelectBoxes({0, 11, 12});
    ReadSunSystemBodies(comet, vehicle, count);
    EXPECT_EQ(Names(count), (Strings{"Sun", "C"}));
    EXPECT_EQ(comet, 2);
    EXPECT_EQ(vehicle, -1);
    EXPECT_EQ(SunSystemVehicleNumber, 0);
    ASSERT_EQ(alerts.Count("ReadSunSystemBodies: the space vehicle (column P of astresNew.xls) is left out"), 1);
    // One alert lists every unusable row; these two checks show it names at least the empty name
    // in row 26 and the GM in row 27.
    EXPECT_NE(alerts.texts.back().find("row 26 Name empty"), std::string::npos);
    EXPECT_NE(alerts.texts.back().find("row 27 GM"), std::string::npos);
}

// The workbook goes away once the comet has been read: the vehicle's read fails and the vehicle is
// left out, instead of entering the run as a copy of the comet.
TEST_F(BrokenWorkbook, AFailedVehicleReadDoesNotTakeTheCometsValues) {
    Write(Good());
    struct RemovingPanel : RecordingPanel {
        QString path;
        // Every text this panel receives first deletes the workbook file; the expectations show
        // that the comet was read before the first deletion and the vehicle's read found no file.
        std::string ReceiveSpreadsheetText(const std::string& text) override {
            QFile::remove(path);
            return RecordingPanel::ReceiveSpreadsheetText(text);
        }
    } removing;
    removing.path = dir_.filePath("astresNew.xls");
    // The removing panel replaces the fixture's panel, so the boxes (Sun, comet and vehicle) must
    // be set on it.
    for (int k = 0; k < 13; ++k) removing.sunSystemBoxes[k] = k == 0 || k == 11 || k == 12;
    InstallRunPanel(&removing);
    AlertLog alerts;
    double comet = -1, vehicle = -1, count = 0;
    ReadSunSystemBodies(comet, vehicle, count);
    // Reinstalled before the checks so that the installed panel never points at the local removing
    // panel.
    InstallRunPanel(&panel);
    EXPECT_EQ(Names(count), (Strings{"Sun", "C"}));
    EXPECT_EQ(comet, 2);
    EXPECT_EQ(vehicle, -1);
    EXPECT_EQ(alerts.Count("ReadSunSystemBodies: the space vehicle (column P of astresNew.xls) is left out of the run: "
                           "no answer from the workbook"),
              1);
}

TEST_F(BrokenWorkbook, ATextInANumberCellIsReportedWithItsRow) {
    auto rows = Good();
    // Index k stands for row 26 + k, so indices 3 and 13 are rows 29 and 39.
    rows[3].second = "about 100";  // row 29, the period
    rows[13].second = "12abc";     // row 39, z position
    Write(rows);
    AlertLog alerts;
    double comet = -1, vehicle = -1, count = 0;
    SelectBoxes({0, 11, 12});
    ReadSunSystemBodies(comet, vehicle, count);
    EXPECT_EQ(Names(count), (Strings{"Sun", "C"}));
    // Both bad cells are reported in a single alert, each with its row, field and cell text.
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_NE(alerts.texts[0].find("row 29 PeriodDays \"about 100\""), std::string::npos) << alerts.texts[0];
    EXPECT_NE(alerts.texts[0].find("row 39 Position z \"12abc\""), std::string::npos) << alerts.texts[0];
}

TEST_F(BrokenWorkbook, EmptyOptionalCellsReadAsZero) {
    auto rows = Good();
    // Rows 30 to 33, 36 to 42 and 45 of the vehicle column are left empty; reading them as zero
    // raises no alert.
    for (int r : {4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 19}) rows[r].second.clear();
    Write(rows);
    AlertLog alerts;
    double comet = -1, vehicle = -1, count = 0;
    SelectBoxes({12});
    ReadSunSystemBodies(comet, vehicle, count);
    ASSERT_EQ(Names(count), (Strings{"V"}));
    EXPECT_TRUE(alerts.texts.empty());
    EXPECT_EQ(SunSystemBodies[1].Eccentricity, 0);
    EXPECT_EQ(SunSystemBodies[1].Position, Vec3{});
}

// The folder holds no workbook; the fixture makes the link's waits instant, so the read gives up
// quickly. The Sun stays, and the comet and the vehicle get one alert each.
TEST_F(BrokenWorkbook, NoWorkbookLeavesBothOutAfterTheLinkGivesUp) {
    ASSERT_TRUE(dir_.isValid());
    SetWorkbookFolders({dir_.path().toStdString()});
    AlertLog alerts;
    double comet = -1, vehicle = -1, count = 0;
    SelectBoxes({0, 11, 12});
    ReadSunSystemBodies(comet, vehicle, count);
    EXPECT_EQ(Names(count), (Strings{"Sun"}));
    EXPECT_EQ(comet, -1);
    EXPECT_EQ(vehicle, -1);
    EXPECT_EQ(alerts.Count("ReadSunSystemBodies: the comet"), 1);
    EXPECT_EQ(alerts.Count("ReadSunSystemBodies: the space vehicle"), 1);
}

// The shipped sample is found by name in the program's data folder.
TEST_F(NbodyTest, TheSampleWorkbookIsFoundInTheDataFolder) {
    // With no workbook folders set, the lookup falls back to the data folder set on the next line.
    SetWorkbookFolders({});
    DataDirectory = std::string(LUMAV_FIXTURES) + "/../../data";
    double comet = -1, vehicle = -1, count = 0;
    SelectBoxes({0, 3, 11, 12});
    ReadSunSystemBodies(comet, vehicle, count);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(SunSystemBodies[3].ParentName, "Sun");
    EXPECT_EQ(SunSystemBodies[4].Name, "SONDE_SPATIALE");
    EXPECT_EQ(SunSystemBodies[4].ParentName, "Earth");
    EXPECT_EQ(SunSystemBodies[4].ParentGM, 3.986005e14);
    // The sample vehicle is on a transfer orbit whose perigee is 200 km above the Earth's equator.
    StateSize = 26;
    // The Earth is placed by hand, and the parents are given as table indices: the comet's parent
    // is the Sun at 1 and the vehicle's is the Earth at 2.
    SunSystemBodies[2].Position = Vec3{{1.5e11, 0, 0}};
    SunSystemBodies[3].ParentIndex = 1;
    SunSystemBodies[4].ParentIndex = 2;
    AlertLog alerts;
    SystSolCalculOrbitHelioEcliptic(SunSystemBodies[3]);
    SystSolCalculOrbitHelioEcliptic(SunSystemBodies[4]);
    Vec3 rel;
    // Gives the Earth-vehicle offset; only its norm is checked, so its sign does not matter.
    VecAddScaled(SunSystemBodies[2].Position, -1.0, SunSystemBodies[4].Position, rel);
    // 6 378 137 m + 200 000 m = 6 578 137 m, the perigee radius, within 100 m: the sample vehicle
    // starts at its perigee.
    EXPECT_NEAR(NormSeule(rel), 6378137.0 + 200000, 100);
    // No GM error alert: the sample's vehicle parent GM agrees with the Earth's catalogue GM of
    // 3.986005e14.
    EXPECT_FALSE(alerts.Has("ERREUR data GM"));
}
