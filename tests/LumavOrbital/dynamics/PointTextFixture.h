/*
 * A test fixture that runs each test in a fresh program with an empty temporary folder of its own,
 * and points the polar, Cartesian and point-file paths into that folder. SetUp also fixes an Earth
 * focus, the titles, the release id and the vehicle mass, so recorded lines stay the same from run
 * to run. A test calls StartRun first, then Record once per point, and then EndRun, which closes
 * the three output files. TearDown closes every file, uninstalls the panel and deletes the folder.
 */
#pragma once
// The point tables of a run in a folder of their own: a fresh program, an Earth-focused case, and
// points recorded through PointEnreg one by one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/PointTextWriter.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/Files.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/CutResultFiles.h"

namespace point_text {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p) { return cut_files::Bytes(p.string()); }

inline std::vector<std::string> Lines(const std::string& bytes) {
    // An empty text passes, while non-empty text whose final line lacks CR LF is flagged; the
    // split itself is left to the shared helper.
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "every line ends with CR LF";
    return cut_files::LinesOf(bytes);
}

class PointTextFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        // The process id in the folder name keeps test processes running side by side out of each
        // other's folders; remove_all clears anything left under the same name.
        dir = fs::temp_directory_path() / ("lumav_pointtext_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        XlsDocDirectory = dir.string();
        PolarFilePath = (dir / "LumavPol.xls").string();
        CartTxvPath = (dir / "LumavCar.txv").string();
        PointFilePath = (dir / "LumavCarT.dat").string();
        DEL.Planetefoyer = "EARTH";
        DEL.FocusMu = 3.986004418e14;
        DEL.FocusRadius = 6378137.0;
        DDA.Title = "Planned transfer";
        panel.caseTitle = "  Case A12 ";
        ReleaseId = "LumavOrbital_1.0";
        StartDateStamp = 1;  // a run header was built already: the header block is one empty line
        CurrentDate = 45000.5;
        DCO.MASSE_kg = 1000;
    }
    void TearDown() override {
        // Files are closed before the folder is removed.
        rt::CloseAll();
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    void StartRun() {
        // Closing and deleting first makes the random-access point file start empty, so records
        // from an earlier run never show up.
        rt::Close(PointFileNumber);
        if (fs::exists(PointFilePath)) fs::remove(PointFilePath);
        rt::Open(PointFilePath, rt::OpenMode::Random, PointFileNumber, PointRecordLength);
        StartRunOutput();
    }
    void EndRun() {
        rt::Close(PointFileNumber);
        rt::Close(PolarTextFileNumber);
        rt::Close(CartTxvFileNumber);
    }
    // The vehicle on the x axis at 7000 km moving along +y at 7500 m/s, in the equator.
    void Record(double t, double force = 0.25) {
        State8 Y{}, P6{};
        Y[1] = 7e6;
        Y[4] = 7500;
        Y[7] = 1000;
        Y[8] = t;
        for (int i = 1; i <= 8; ++i) Ycart[i] = Y[i];
        TTEMPS = t;
        ThrustAngles T{};
        // Slots 1 to 9 each hold a different value, so a column written in the wrong place can be
        // spotted.
        for (int i = 1; i <= 9; ++i) T[i] = i;
        double isp = 1500, lo = 12.5;
        PointEnreg(Y, P6, T, force, isp, lo);
    }
    RecordingPanel panel;
    AlertLog alerts;
    fs::path dir;
};

}  // namespace point_text
