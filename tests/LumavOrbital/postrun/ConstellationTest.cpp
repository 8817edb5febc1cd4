/*
 * Tests the constellation helpers: presets and Walker T/P/F arithmetic on ConstellationParams, the
 * checks that refuse broken counts, reading a named section of the large-constellation text into
 * the shared ConstellationShells table, and SweepPlane, which reports the points of one orbital
 * plane through a callback. Presets or shell values fill the parameters, and CompleteWalker
 * derives the dependent fields. SweepPlane is then called for each plane index k and copy number.
 * The program state is reset before and after each test because the shell table is shared between
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/Constellation.h"

namespace {

class ConstellationTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
};

TEST_F(ConstellationTest, PresetsAndWalkerArithmetic) {
    // T = S P, span = node step P, phase = 360 / T x F (Walker's pattern).
    struct Case {
        int preset;
        double T, P, F, span, phase, nodeStep;
    };
    // Preset 0: S 8 on 3 planes gives T 24, span 360 gives node step 120, and the phase is 360/24
    // x 1 = 15. Preset 3: span 199.5 over 21 planes gives 9.5. Preset 5: 360/32 x 3 = 33.75.
    for (const Case& c : {Case{0, 24, 3, 1, 360, 15, 120}, Case{1, 66, 6, 1, 180, 360.0 / 66, 30},
                          Case{2, 48, 8, 1, 360, 7.5, 45}, Case{3, 840, 21, 1, 199.5, 360.0 / 840, 9.5},
                          Case{4, 264, 11, 1, 165, 360.0 / 264, 15}, Case{5, 32, 8, 3, 360, 33.75, 45},
                          Case{6, 27, 3, 1, 360, 360.0 / 27, 120}}) {
        SCOPED_TRACE(PresetCaption(c.preset));
        ConstellationParams p;
        ASSERT_TRUE(FixedPreset(c.preset, p));
        CompleteWalker(p);
        EXPECT_DOUBLE_EQ(p.T, c.T);
        EXPECT_DOUBLE_EQ(p.P, c.P);
        EXPECT_NEAR(p.F, c.F, 1e-12);
        EXPECT_NEAR(p.Span, c.span, 1e-9);
        EXPECT_NEAR(p.Phase, c.phase, 1e-12);
        EXPECT_NEAR(p.NodeStep, c.nodeStep, 1e-12);
        // Every preset checked here is circular: perigee and apogee altitudes are equal.
        EXPECT_EQ(p.AltPer, p.AltApo);
    }
    ConstellationParams sky;
    FixedPreset(5, sky);
    EXPECT_EQ(sky.M, 2);
    EXPECT_EQ(sky.NodeShift, -10);
    EXPECT_EQ(sky.AnomalyShift, 14);
    // Index 7 is past the fixed presets and is refused.
    EXPECT_FALSE(FixedPreset(7, sky));
    EXPECT_EQ(PresetCaption(kPresetUser), "User");
    EXPECT_EQ(PresetCaption(kPresetWalker), "J. Walker T P F");
}

TEST_F(ConstellationTest, WalkerPatternAndTheTypedPhasingSurviveTheCommonTail) {
    ConstellationParams p;
    // WalkerPreset takes T, P, F and span: 32 satellites on 8 planes give S 4, node step 360/8 =
    // 45 and phase 360/32 x 3 = 33.75.
    ASSERT_TRUE(WalkerPreset(32, 8, 3, 360, p));
    EXPECT_EQ(p.S, 4);
    EXPECT_EQ(p.NodeStep, 45);
    EXPECT_DOUBLE_EQ(p.Phase, 33.75);
    CompleteWalker(p);
    EXPECT_DOUBLE_EQ(p.F, 3);  // the typed F, not 1
    ASSERT_TRUE(WalkerPreset(32, 8, 3, 180, p));
    CompleteWalker(p);
    // The typed span is kept as well: 180 stays 180.
    EXPECT_EQ(p.Span, 180);
    // Walker 24/3/2 (the textbook GPS-like 24/3/2): phase 360 / 24 x 2 = 30.
    ASSERT_TRUE(WalkerPreset(24, 3, 2, 360, p));
    CompleteWalker(p);
    EXPECT_DOUBLE_EQ(p.Phase, 30);
    EXPECT_DOUBLE_EQ(p.F, 2);
}

TEST_F(ConstellationTest, ZeroOrBrokenCountsAreRefusedNotDivided) {
    ConstellationParams p;
    FixedPreset(0, p);
    const ConstellationParams before = p;
    // Zero planes, a zero total, or a total that does not divide by P are refused, and p keeps its
    // earlier counts.
    EXPECT_FALSE(WalkerPreset(24, 0, 1, 360, p));
    EXPECT_FALSE(WalkerPreset(0, 3, 1, 360, p));
    EXPECT_FALSE(WalkerPreset(25, 3, 1, 360, p));  // 25 / 3 satellites per plane
    EXPECT_EQ(p.S, before.S);
    EXPECT_EQ(p.P, before.P);

    // With P 0, CompleteWalker does not divide: the phase stays 7, T becomes 5 x 0 = 0, F stays
    // finite, and ConstellationProblem reports the case.
    ConstellationParams zero;
    zero.S = 5;
    zero.P = 0;
    zero.Phase = 7;
    CompleteWalker(zero);
    EXPECT_EQ(zero.Phase, 7);
    EXPECT_EQ(zero.T, 0);
    EXPECT_TRUE(std::isfinite(zero.F));
    EXPECT_FALSE(ConstellationProblem(zero).empty());
    zero.P = 2;
    zero.S = 0;
    EXPECT_FALSE(ConstellationProblem(zero).empty());
    // A fractional count per plane is also a problem; 3 per plane on 2 planes passes.
    zero.S = 2.5;
    EXPECT_FALSE(ConstellationProblem(zero).empty());
    zero.S = 3;
    EXPECT_TRUE(ConstellationProblem(zero).empty());
}

// A section of the large-constellation file: header, then 17 value lines, every field ended by TAB.
std::string Section(const std::string& header, const std::vector<std::string>& names,
                    const std::vector<std::vector<std::string>>& columns, int lines = 17) {
    // Header row: the section name and each shell name, each ended by TAB. Every value line starts
    // with a label, so line j+1 holds value j+1 of each shell.
    std::string s = header + "\t";
    for (const auto& n : names) s += n + "\t";
    s += "\r\n";
    for (int j = 0; j < lines; ++j) {
        s += "label " + std::to_string(j + 1) + "\t";
        for (const auto& col : columns) s += col[j] + "\t";
        s += "\r\n";
    }
    return s;
}

std::vector<std::string> Column(double base) {
    std::vector<std::string> v;
    // Column(base) holds base+1 to base+17, so a shell's value n reads back as base+n.
    for (int j = 1; j <= 17; ++j) v.push_back(std::to_string(static_cast<int>(base) + j));
    return v;
}

TEST_F(ConstellationTest, ReadLargeConstellationFindsItsSectionAndFillsTheShells) {
    // A comment line and a OneWeb section come before the wanted section, which is found for
    // "StarLink" despite its different case and blanks.
    const std::string file = "comment line\r\n" + Section("Data OneWeb", {"one"}, {Column(0)}) +
                             Section("Data  starlink ", {"A", "B", "C"}, {Column(100), Column(200), Column(300)});
    std::istringstream in(file);
    std::string header, problem;
    int count = 0;
    ASSERT_TRUE(ReadLargeConstellation(in, "StarLink", header, count, problem)) << problem;
    EXPECT_EQ(header, "Data  starlink ");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ConstellationShells[1].Name, "A");
    EXPECT_EQ(ConstellationShells[3].Name, "C");
    EXPECT_EQ(ConstellationShells[2].Values[1], 201);
    EXPECT_EQ(ConstellationShells[3].Values[17], 317);
    ConstellationParams p;
    // From shell 2 (values 201 to 217): M comes from value 1, inclination from 4, perigee altitude
    // from 9, P from 12, S from 14 and F from 15.
    ParamsFromShell(2, p);
    EXPECT_EQ(p.M, 201);
    EXPECT_EQ(p.Inclination, 204);
    EXPECT_EQ(p.AltPer, 209);
    EXPECT_EQ(p.P, 212);
    EXPECT_EQ(p.S, 214);
    EXPECT_EQ(p.F, 215);

    // Missing section: no problem text, the last header met is reported.
    std::istringstream only(Section("Data OneWeb", {"one"}, {Column(0)}));
    EXPECT_FALSE(ReadLargeConstellation(only, "StarLink", header, count, problem));
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(header, "Data OneWeb");
    EXPECT_EQ(ConstellationShells[1].Name, "A");  // unchanged
}

TEST_F(ConstellationTest, ReadLargeConstellationRefusesBrokenSections) {
    std::vector<std::string> many;
    std::vector<std::vector<std::string>> manyColumns;
    // 31 shells, a count the reader refuses.
    for (int k = 0; k < 31; ++k) {
        many.push_back("s" + std::to_string(k));
        manyColumns.push_back(Column(k));
    }
    auto bad = Column(0);
    bad[5] = "abc";
    struct Case {
        const char* name;
        std::string text;
    };
    // Each case is refused with a problem text and leaves shell 1 and count unchanged: only 12 of
    // 17 value lines, 31 shells, a non-number in value 6, or a header with no shell.
    for (const Case& c : {Case{"short section", Section("Data Kuiper", {"a", "b"}, {Column(0), Column(1)}, 12)},
                          Case{"31 shells", Section("Data Kuiper", many, manyColumns)},
                          Case{"not a number", Section("Data Kuiper", {"a"}, {bad})},
                          Case{"no shell", "Data Kuiper\r\n"}}) {
        SCOPED_TRACE(c.name);
        ConstellationShells[1].Name = "kept";
        ConstellationShells[1].Values[4] = 53;
        std::istringstream in(c.text);
        std::string header, problem;
        int count = -1;
        EXPECT_FALSE(ReadLargeConstellation(in, "kuiper", header, count, problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(ConstellationShells[1].Name, "kept");
        EXPECT_EQ(ConstellationShells[1].Values[4], 53);
        EXPECT_EQ(count, -1);
    }
    // The last header field with no TAB after it is not read.
    std::string text = Section("Data GuoWang", {"a", "b"}, {Column(0), Column(10)});
    // Without its TAB the field "b" is not read, so only shell "a" counts and count is 1.
    text.replace(text.find("b\t"), 2, "b");
    std::istringstream in(text);
    std::string header, problem;
    int count = 0;
    ASSERT_TRUE(ReadLargeConstellation(in, "GuoWang", header, count, problem)) << problem;
    EXPECT_EQ(count, 1);
}

TEST_F(ConstellationTest, ReadLargeConstellationFileReportsAMissingFile) {
    std::string header, problem;
    int count = 0;
    // No file is found where the reader looks, and the problem text names the file.
    EXPECT_FALSE(ReadLargeConstellationFile("StarLink", header, count, problem));
    EXPECT_NE(problem.find("LargeConstellations.txt"), std::string::npos);
}

struct Swept {
    std::vector<SweptPoint> points;
    std::vector<SweptPoint> satellites;
};
// Calls SweepPlane for plane k and the given copy, keeping every reported point and, separately,
// those with a satellite number above zero.
Swept Sweep(const ConstellationParams& p, double R, int k, int copy) {
    Swept s;
    SweepPlane(p, R, k, copy, [&](const SweptPoint& pt) {
        s.points.push_back(pt);
        if (pt.satellite > 0) s.satellites.push_back(pt);
    });
    return s;
}

// Vec3 components are read from index 1 to 3, as the sweep's positions are indexed.
double Norm(const Vec3& v) { return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]); }

TEST_F(ConstellationTest, EveryPlaneGetsExactlySSatellitesAtItsSlots) {
    constexpr double R = 6378137;
    for (double S : {1.0, 3.0, 4.0, 11.0, 16.0, 24.0, 40.0, 72.0}) {
        SCOPED_TRACE(S);
        ConstellationParams p;
        p.S = S;
        p.P = 3;
        p.F = 1;
        p.NodeStep = 120;
        p.AltPer = p.AltApo = 1000000;
        for (int k = 0; k < 3; ++k) {
            const Swept s = Sweep(p, R, k, 0);
            // Each plane gets exactly S satellite points, numbered 1 to S in order, among at least
            // 73 sweep points.
            ASSERT_EQ(static_cast<double>(s.satellites.size()), S);
            EXPECT_GE(s.points.size(), 73u);
            for (std::size_t j = 0; j < s.satellites.size(); ++j) EXPECT_EQ(s.satellites[j].satellite, int(j) + 1);
        }
    }
    // Equatorial circular plane: satellite j sits at u = j 360/S, within half a sweep step.
    ConstellationParams p;
    p.S = 4;
    p.P = 1;
    p.AltPer = p.AltApo = 0;
    const Swept s = Sweep(p, 7000000, 0, 0);
    ASSERT_EQ(s.satellites.size(), 4u);
    for (int j = 0; j < 4; ++j) {
        const double u = std::atan2(s.satellites[j].position[2], s.satellites[j].position[1]) * 180 / std::numbers::pi;
        // atan2 gives angles from -180 to 180, so satellite 3 at 270 degrees is expected at -90.
        const double expected = j * 90.0 > 180 ? j * 90.0 - 360 : j * 90.0;
        EXPECT_NEAR(u, expected, 2.5 + 1e-9);
        EXPECT_NEAR(s.satellites[j].position[3], 0, 1e-6);
    }
}

TEST_F(ConstellationTest, RadiusOfCircularStepsAndOfEccentricOrbits) {
    constexpr double R = 6378137;
    ConstellationParams p;
    p.S = 6;
    p.P = 3;
    p.AltPer = p.AltApo = 1000000;
    // A 50 m difference is below 100 m, so the orbit is a circle at the mean altitude of 1000025
    // m, and the altitude step applies: plane k lies k x 50 km lower.
    p.AltApo += 50;  // below 100 m of difference: a circle
    p.AltitudeStep = -50000;
    for (int k = 0; k < 3; ++k) {
        const double expected = (p.AltPer + p.AltApo) / 2 + R + k * p.AltitudeStep;
        for (const auto& pt : Sweep(p, R, k, 0).points) ASSERT_NEAR(Norm(pt.position), expected, 1e-6);
    }
    // Eccentric: perigee at u = omega, apogee half a turn later; the altitude step has no effect.
    p.AltPer = 500000;
    p.AltApo = 20000000;
    p.PerigeeArgument = 30;
    p.Inclination = 63.4;
    const Swept s = Sweep(p, R, 2, 0);
    double lo = 1e300, hi = 0;
    for (const auto& pt : s.points) {
        lo = std::min(lo, Norm(pt.position));
        hi = std::max(hi, Norm(pt.position));
    }
    EXPECT_NEAR(lo, R + 500000, 1e-3);
    EXPECT_NEAR(hi, R + 20000000, 1e-3);
}

TEST_F(ConstellationTest, FurtherCopiesAreShiftedFromEachOther) {
    ConstellationParams p;
    p.S = 4;
    p.P = 2;
    p.NodeStep = 90;
    p.Inclination = 55;
    p.AltPer = p.AltApo = 1000000;
    p.NodeShift = -10;
    p.AnomalyShift = 14;
    // Copies 0, 1 and 2 of plane 1 apply node shift -10 and anomaly shift 14 once per copy, so the
    // first satellites lie more than 100 km apart.
    const Swept c0 = Sweep(p, 6378137, 1, 0), c1 = Sweep(p, 6378137, 1, 1), c2 = Sweep(p, 6378137, 1, 2);
    auto distance = [](const Vec3& a, const Vec3& b) {
        return std::hypot(a[1] - b[1], a[2] - b[2], a[3] - b[3]);
    };
    EXPECT_GT(distance(c0.satellites[0].position, c1.satellites[0].position), 1e5);
    EXPECT_GT(distance(c1.satellites[0].position, c2.satellites[0].position), 1e5);
    // The third copy equals one copy drawn with twice the shifts.
    ConstellationParams doubled = p;
    // Copy 1 with doubled shifts must match copy 2, which shows that the shifts scale with the
    // copy number.
    doubled.NodeShift *= 2;
    doubled.AnomalyShift *= 2;
    const Swept d = Sweep(doubled, 6378137, 1, 1);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(distance(d.satellites[j].position, c2.satellites[j].position), 0, 1e-6);
}

}  // namespace
