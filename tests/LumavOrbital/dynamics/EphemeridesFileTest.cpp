// The twenty-year ephemerides table: header lines, rows and the failure report.
#include "LumavOrbital/dynamics/EphemeridesFile.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "tests/shared/AlertLog.h"

namespace fs = std::filesystem;

namespace {

constexpr double kJd = 2463500;  // 24 September 2032, 12 h
constexpr double kDayCount = kJd - 2415384.5;

class EphemeridesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        ResetProgram();
        std::string pattern = (fs::temp_directory_path() / "lumav-eph-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
        fs::remove_all(dir);
    }
    // The file's lines without their CR LF ends (every line must have one).
    std::vector<std::string> Lines(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(rt::FromCp1252(text.substr(start, end - start)));
        EXPECT_EQ(start, text.size()) << "text after the last line end";
        return lines;
    }
    fs::path dir;
};

TEST_F(EphemeridesFileTest, HeaderAndRowsOfTheMoonAboutTheEarth) {
    const fs::path path = dir / EphemeridesFileName;
    std::ofstream(path) << "an older table\r\n";  // replaced, not appended to
    std::vector<double> progressTimes;
    AlertLog alerts;
    ASSERT_TRUE(WriteEphemeridesFile(path.string(), "Moon", "EARTH", kJd, kDayCount,
                                     [&](double t, const ElementsRecord&) { progressTimes.push_back(t); }));
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 7u + EphemeridesRowCount);
    // "Ephemerides of Moon" (19 characters), blanks to column 28, then the third print zone.
    EXPECT_EQ(lines[0], "Ephemerides of Moon" + std::string(9, ' ') + " Julian day  2463500  for the next 20 years ");
    EXPECT_EQ(lines[1], "Moon Ephemerides in the frame: GeocentriqueEquatorial . Focus name: EARTH");
    EXPECT_EQ(lines[2], " for each sideral day of the next 20 years ");
    EXPECT_EQ(lines[3].rfind("Because the ephemerid is not computed wrt the Sun", 0), 0u);
    EXPECT_EQ(lines[4], "Start date");
    EXPECT_EQ(lines[5], "24.5/9/2032");
    EXPECT_EQ(lines[6], " Time_day     Theta°        Omega°        w°            inclin°       Ecc           "
                        "Periode_day");
    // Rows: seven numbers in 14-column zones; the first at time 0, then one sidereal day apart.
    auto cells = [](const std::string& row) {
        std::vector<double> v;
        std::istringstream in(row);
        for (double x; in >> x;) v.push_back(x);
        return v;
    };
    const std::vector<double> first = cells(lines[7]), second = cells(lines[8]);
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(second.size(), 7u);
    EXPECT_EQ(first[0], 0);
    EXPECT_NEAR(second[0], 0.9972390046, 1e-10);
    // The Moon about the Earth: inclination to the equator 18 to 29 degrees, eccentricity about
    // 0.03 to 0.08, period about 27 days.
    EXPECT_GT(first[4], 17);
    EXPECT_LT(first[4], 30);
    EXPECT_GT(first[5], 0.01);
    EXPECT_LT(first[5], 0.1);
    EXPECT_NEAR(first[6], 27.3, 1.5);
    EXPECT_NEAR(cells(lines.back())[0], 7320 * 86161.45 / 86400, 1e-8);
    EXPECT_EQ(progressTimes.size(), 74u);  // rows 0, 100, ..., 7300
    EXPECT_NEAR(progressTimes.back(), 7300 * 86161.45, 1e-4);
    EXPECT_TRUE(alerts.texts.empty());
}

TEST_F(EphemeridesFileTest, SunFocusLeavesOutTheWarningLine) {
    const fs::path path = dir / EphemeridesFileName;
    ASSERT_TRUE(WriteEphemeridesFile(path.string(), "Earth", "SUN", kJd, kDayCount, nullptr));
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 6u + EphemeridesRowCount);
    EXPECT_EQ(lines[1], "Earth Ephemerides in the frame: SUNEcliptic . Focus name: SUN");
    EXPECT_EQ(lines[3], "Start date");
}

// A name the planet theory gives no position for would raise the same alerts at each of the 7321
// rows (an Abort/Retry/Ignore box each): it is said once, before any row, and nothing is written.
TEST_F(EphemeridesFileTest, NamesWithoutPositionsAreSaidOnceBeforeAnyRow) {
    struct Case {
        const char* body;
        const char* focus;
        bool problem;
    };
    const Case cases[] = {
        {"Moon", "EARTH", false},      {"Earth", "SUN", false},        {"Mars", "Lune", false},
        {"", "SUN", true},             {"Mars", " ", true},            {"Callisto", "JUPITER", true},
        {"Moon", "ALL PLANETS", true}, {"Mars", "NOT A BODY AT ALL", true}, {"INNER", "SUN", true},
        {"Earth", "TERRE", true},      {"Moon", "LUNE", true},         {"Mars", "MARS", true},         {"ceres", "SUN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " about " + c.focus);
        EXPECT_EQ(!EphemeridesProblem(c.body, c.focus).empty(), c.problem);
        if (!c.problem) continue;
        AlertLog alerts;
        const fs::path path = dir / EphemeridesFileName;
        EXPECT_FALSE(WriteEphemeridesFile(path.string(), c.body, c.focus, kJd, kDayCount, nullptr));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(alerts.texts.empty());
    }
}

// An epoch the theory cannot handle raises its alerts at the first position, which would come back
// at every row: the table ends there, without a file.
TEST_F(EphemeridesFileTest, AnEpochThatRaisesAlertsEndsTheTableAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& [jd, dayCount] : {std::pair{nan, nan}, std::pair{kJd, nan}, std::pair{1e300, 1e300}}) {
        SCOPED_TRACE(std::to_string(jd) + " " + std::to_string(dayCount));
        AlertLog alerts;
        const fs::path path = dir / EphemeridesFileName;
        EXPECT_FALSE(WriteEphemeridesFile(path.string(), "Mars", "SUN", jd, dayCount, nullptr));
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(alerts.texts.empty());
        EXPECT_LT(alerts.texts.size(), 50u);
    }
}

TEST_F(EphemeridesFileTest, UnwritableFolderIsReported) {
    EXPECT_FALSE(WriteEphemeridesFile((dir / "absent" / EphemeridesFileName).string(), "Moon", "EARTH", kJd,
                                      kDayCount, nullptr));
    EXPECT_FALSE(fs::exists(dir / "absent"));
}

TEST_F(EphemeridesFileTest, GoesToTheResultsFolder) {
    XlsDocDirectory = dir.string();
    EXPECT_EQ(EphemeridesDirectory(), dir.string());
    XlsDocDirectory.clear();
    EXPECT_EQ(EphemeridesDirectory(), fs::current_path().string());
}

}  // namespace
