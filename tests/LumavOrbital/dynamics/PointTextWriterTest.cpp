/*
 * Checks the two text files written during a run: a tab-separated viewer file at CartTxvPath and a
 * blank-separated polar table at PolarFilePath. Each fixture test first sets globals such as
 * thrust, Sun direction, panel boxes and flags. It then calls StartRun, Record at one or more
 * trajectory times, and EndRun, in that order, and reads the files back to compare whole lines or
 * single fields. Tokens splits a data line into fields, and Nbsp builds the no-break form of the
 * title line. The last test checks the PointTextKept thinning rule on its own, without a run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "tests/LumavOrbital/dynamics/PointTextFixture.h"

namespace {

using namespace point_text;

// With the default blank separator it uses stream extraction, so runs of blanks and tabs collapse
// and no empty fields appear. With any other separator it splits with getline, which keeps empty
// fields: "a,,b" with ',' gives three tokens, the middle one empty.
std::vector<std::string> Tokens(const std::string& line, char sep = ' ') {
    std::vector<std::string> out;
    std::string token;
    std::istringstream in(line);
    if (sep == ' ') {
        while (in >> token) out.push_back(token);
    } else {
        while (std::getline(in, token, sep)) out.push_back(token);
    }
    return out;
}

// The bytes the file holds for a blank in the no-break form (Windows-1252).
std::string Nbsp(std::string s) {
    std::string out;
    // Each blank becomes the single byte 0xA0 and every other character is copied, so the length
    // of the string is unchanged.
    for (char c : s) out += c == ' ' ? std::string("\xA0") : std::string(1, c);
    return out;
}

// The column title line is compared byte for byte, trailing blank included, so any change of
// spacing or order in the writer fails the tests. kMoonColumns holds ten more titles and is
// appended when the Moon columns are on.
const std::string kColumns =
    "  Date_Excel_d   Time_s    r_m     dr/dt_m/s    Th_\xB0   dTh/dt_\xB0/s    Inclin_\xB0    RAAN_\xB0    "
    "Mass_kg     Ecc    PerAlt_m      ApoAlt_m      omega_\xB0   phi_\xB0    Period_s    sma_m    C_m\xB2.rd/s/kg "
    "   Energy_J/kg            Vinfinity_m/s  r_x_km     r_y     r_z      v_x_m/s      v_y      v_z      Beta\xB0"
    "     xi\xB0     psi\xB0      Alpha\xB0      XIref\xB0      PSIref\xB0     XXref\xB0     YYref\xB0    ZZref\xB0   "
    "   Force_N   Isp_s       Lo\xB0       ExpleQuater_w   Quater_x   Quater_y   Quater_z ";
const std::string kMoonColumns =
    "  Vradial_m/s    Vtangent_m/s    V_m/s      Rmoon_m   Vmoon_m/s       Rmoon_x_m      Rmoon_y   Rmoon_z   "
    "SatEM_\xB0   SatM_m ";

TEST_F(PointTextFiles, HeadersAndDataLinesOfBothFiles) {
    StartRun();
    ThrustForce = Vec3{0, 0.25, 0};  // thrust along +y, no Sun: z is turned onto y about x
    Record(60);
    EndRun();

    const auto txv = Lines(ReadBytes(CartTxvPath));
    // One header line plus one line for the single Record call.
    ASSERT_EQ(txv.size(), 2u);
    // Every "ned" of the title becomes "n"; the focus is in lower case.
    EXPECT_EQ(txv[0],
              "\"From:\tLumavOrbital.exe\t \t=0.1+NBCAR(\"LumavOrbital km day Plann transfer Focus earth\")"
              "+MAX(A2:C300000)+MAX(D2)+MAX(E2)+MAX(G2)   \t0.1000000000\tLumavOrbital km day Plann transfer\tDate \t"
              "LumavOrbital_1.0_viewer\t\"");
    // The last four fields are the quaternion: w = 0.707106781 = cos 45 degrees and x =
    // -0.707106781, a quarter turn about x, as the thrust comment above describes.
    EXPECT_EQ(txv[1], " 7000. \t 0. \t 0. \t 45000.5 \t 45000.5 \t 0.25 \t 45000.5 \t 0.707106781 \t -0.707106781 \t 0. \t 0. ");

    const auto pol = Lines(ReadBytes(PolarFilePath));
    // Title line, six blank lines, the column titles, then the one data line.
    ASSERT_EQ(pol.size(), 9u);
    EXPECT_EQ(pol[0], Nbsp("   =0.001+NBCAR(\"LumavOrbital km day Case A \")+MAX(U9:W9)+MAX(B9)+MAX(AJ9:AJ9)"
                           "+MAX(AM9:AP9)"));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(pol[i], "") << "line " << i + 1;
    EXPECT_EQ(pol[7], kColumns);
    // Eight header lines, so the first data line is row 9.
    EXPECT_EQ(FirstDataRow, 9);  // the data line below is spreadsheet row 9

    const auto v = Tokens(pol[8]);
    // The first Record writes 41 fields, one for each title in kColumns.
    ASSERT_EQ(v.size(), 41u) << pol[8];
    auto num = [&](int k) { return std::stod(v[k]); };
    EXPECT_EQ(v[0], "45000.5");
    EXPECT_EQ(v[1], "60.");
    EXPECT_EQ(v[2], "7000000.");
    EXPECT_EQ(v[3], "0.");
    // Field 5 is the angular rate v/r converted to degrees: 7500 / 7e6 = 1.0714e-3 rad/s, about
    // 0.0614 degrees per second.
    EXPECT_NEAR(num(5), 7500 / 7e6 * 180 / M_PI, 0.006);  // the rate, in degrees per second
    EXPECT_EQ(v[8], "1000.");
    // Slower than circular: the vehicle is at apoapsis. Vis-viva: a = 1 / (2/r - v^2/GM), e = r/a - 1.
    const double mu = DEL.FocusMu, a = 1 / (2 / 7e6 - 7500.0 * 7500 / mu);
    EXPECT_NEAR(num(9), 7e6 / a - 1, 1e-8);
    // At apoapsis r = 7e6, so the periapsis radius is 2a - r. Each altitude subtracts the focus
    // radius, and field 11 (apoapsis altitude) is r minus that radius.
    EXPECT_NEAR(num(10), 2 * a - 7e6 - DEL.FocusRadius, 1e-2);
    EXPECT_NEAR(num(11), 7e6 - DEL.FocusRadius, 1e-3);
    EXPECT_NEAR(num(14), 2 * M_PI * std::sqrt(a * a * a / mu), 1e-3);
    EXPECT_NEAR(num(15), a, 1e-3);
    // dr/dt is 0 (field 3), so the velocity is all tangential and C reduces to r times v. Field 17
    // is the specific energy v^2/2 - mu/r.
    EXPECT_NEAR(num(16), 7e6 * 7500, 1);
    EXPECT_NEAR(num(17), 7500.0 * 7500 / 2 - mu / 7e6, 1);
    // Field 19 is the position x in kilometres (7e6 m gives 7000.), and field 23 is the velocity
    // along y.
    EXPECT_EQ(v[19], "7000.");
    EXPECT_EQ(v[23], "7500.");
    // The nine fields after the velocity must read 1. to 9. in order, so a field written into the
    // wrong column shows up as a mismatch.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(v[25 + i], std::to_string(i + 1) + ".");
    EXPECT_EQ(v[34], "0.25");
    EXPECT_EQ(v[35], "1500.");
    EXPECT_EQ(v[36], "12.5");
    EXPECT_EQ(v[37], "0.707106781");
    EXPECT_EQ(v[38], "-0.707106781");
    // If the check fails, the message shows the first alert text.
    EXPECT_FALSE(alerts.Has("_PointEnreg_fail")) << alerts.texts.front();
}

TEST_F(PointTextFiles, AttitudeTurnsAboutTheThrustTowardsTheSunAndFollowsTheRadialWithoutThrust) {
    struct Case {
        Vec3 force, sun;
        const char* q;  // the quaternion fields of the viewer line
    };
    // sqrt(0.5) makes (h, h, 0) a unit vector halfway between x and y.
    const double h = std::sqrt(0.5);
    for (const Case& c : std::vector<Case>{
             // z along the thrust, then 45 degrees about it so that y lies across the Sun direction.
             {Vec3{0, 0, 2}, Vec3{h, h, 0}, " 0.923879533 \t 0. \t 0. \t 0.382683432 "},
             // No thrust: z onto the radial direction (here +x), a quarter turn about y.
             {Vec3{0, 0, 0}, Vec3{0, 0, 0}, " 0.707106781 \t 0. \t 0.707106781 \t 0. "}}) {
        StartRun();
        ThrustForce = c.force;
        SunDirection = c.sun;
        // The radial unit vector the attitude follows when there is no thrust.
        er = Vec3{1, 0, 0};
        Record(60);
        EndRun();
        const auto txv = Lines(ReadBytes(CartTxvPath));
        ASSERT_EQ(txv.size(), 2u);
        // Only the end of the line is checked, that is, the four quaternion fields.
        EXPECT_TRUE(txv[1].ends_with(c.q)) << txv[1];
    }
}

TEST_F(PointTextFiles, FirstRunHeaderFillsTheHeaderBlockAndMovesTheFirstDataRow) {
    // A zero start stamp makes this a first run, which adds PointHeaderLines lines to the header
    // block.
    StartDateStamp = 0;
    StartRun();
    Record(60);
    EndRun();
    const auto pol = Lines(ReadBytes(PolarFilePath));
    ASSERT_GT(PointHeaderLines, 1);
    const int n = static_cast<int>(PointHeaderLines);
    // The header text takes one of the usual lines and pushes the rest down. With n = 2, the
    // column titles land on pol[8] and the data on row 10.
    EXPECT_EQ(FirstDataRow, n + 8);
    ASSERT_EQ(pol.size(), static_cast<std::size_t>(n + 8));
    // The MAX reference in the title follows the moved row: with n = 2 it reads MAX(U10:W10).
    EXPECT_NE(pol[0].find("MAX(U" + std::to_string(n + 8) + ":W" + std::to_string(n + 8) + ")"), std::string::npos);
    EXPECT_EQ(pol[4 + n], "");
    EXPECT_EQ(pol[5 + n], "");
    EXPECT_EQ(pol[6 + n], kColumns);  // the data line is then spreadsheet row n + 8
}

TEST_F(PointTextFiles, MoonAsBodyOneWithLagrangeAddsTheMoonColumnsAndChoosesThePoint) {
    // The blanks around the name are part of the setup; the test expects the Moon to be recognised
    // anyway.
    panel.body1.name = " Moon ";
    PerturbBody1Flag = 1;
    PerturbBodySlot1.SemiAxis = 384400e3;
    PerturbBodySlot1.PeriodDay = 27.321661;
    PerturbBodySlot1.ParentGM = 3.986004418e14;
    PerturbBodySlot1.GM = 4.9028e12;
    struct Case { int box; double choice; };
    // Box value 2 must give choice 1, and value 1 must give choice 2.
    for (const Case& c : std::vector<Case>{{2, 1}, {1, 2}}) {  // grey: L1; ticked: L2
        panel.lagrangeBox = c.box;
        StartRun();
        Record(60);
        EndRun();
        EXPECT_EQ(MoonColumns, 1);
        EXPECT_EQ(LagrangePointChoice, c.choice) << "box " << c.box;
        EXPECT_GT(LagrangeState[4], 6e7);  // rL2, some 64 000 km beyond the Moon
        EXPECT_LT(LagrangeState[3], -5e7);
        const auto pol = Lines(ReadBytes(PolarFilePath));
        ASSERT_EQ(pol.size(), 9u);
        EXPECT_EQ(pol[7], kColumns + kMoonColumns);
        // The 41 usual fields plus the 10 Moon fields.
        EXPECT_EQ(Tokens(pol[8]).size(), 51u);
    }
    // Without the Lagrange box the Moon columns stay out and no point is chosen.
    panel.lagrangeBox = 0;
    // The slot and flags set above stay in force; only the Lagrange box changes.
    StartRun();
    Record(60);
    EndRun();
    EXPECT_EQ(MoonColumns, 0);
    EXPECT_EQ(LagrangePointChoice, 0);
}

TEST_F(PointTextFiles, FastModeWritesTheHeadersButNoDataLine) {
    NoPlot3d = true;
    StartRun();
    Record(60);
    Record(120);
    EndRun();
    // With NoPlot3d on, neither Record call writes a line: only the viewer header line and the 8
    // polar header lines remain.
    EXPECT_EQ(Lines(ReadBytes(CartTxvPath)).size(), 1u);
    EXPECT_EQ(Lines(ReadBytes(PolarFilePath)).size(), 8u);
}

TEST_F(PointTextFiles, TwoRunsInOneProgramGiveTheSameFiles) {
    std::string pol, txv;
    for (int run = 0; run < 2; ++run) {
        StartRun();
        // Three records at 60, 120 and 180 s: 8 header lines + 3 data lines = 11.
        for (int k = 1; k <= 3; ++k) Record(60 * k);
        EndRun();
        if (run == 0) {
            pol = ReadBytes(PolarFilePath);
            txv = ReadBytes(CartTxvPath);
            EXPECT_EQ(Lines(pol).size(), 11u);
        } else {
            // The second run must match the first byte for byte, so StartRun must clear whatever
            // the first run left behind.
            EXPECT_EQ(ReadBytes(PolarFilePath), pol);
            EXPECT_EQ(ReadBytes(CartTxvPath), txv);
        }
    }
}

TEST(PointTextThinning, SizeBandsHalveTheLinesWrittenDownToOneIn64) {
    struct Case { double size; double modulus; };
    // Bands are closed at the top: size 2e7 keeps every line, and 2e7 + 1 keeps one in 2. Each
    // doubling of the size halves the share kept, down to one in 64 above 6.4e8. For example, size
    // 40000001 keeps count 4 and drops count 6.
    for (const Case& c : std::vector<Case>{{0, 1}, {20000000, 1}, {20000001, 2}, {40000000, 2}, {40000001, 4},
                                           {80000001, 8}, {160000001, 16}, {320000001, 32}, {640000000, 32},
                                           {640000001, 64}, {5e9, 64}}) {
        // Counts 1 to 128 cover two whole periods of the largest modulus, 64.
        for (double count = 1; count <= 128; ++count)
            EXPECT_EQ(PointTextKept(count, c.size), std::fmod(count, c.modulus) == 0)
                << "size " << c.size << " count " << count;
    }
}

}  // namespace
