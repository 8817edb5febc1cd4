#pragma once
// A point file of a finished run and the tables made from it, in a temporary folder of their own,
// read with "." as the decimal separator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "platform/locale/Locale.h"

// The header record of a point file: the focus's GM and radius (the Earth's unless told).
inline PointRecord PointHeader(double gm = 398600.4418e9, double radius = 6378137) {
    PointRecord r;
    r.D[1] = gm;
    r.D[2] = radius;
    for (int i = 3; i <= 6; ++i) r.D[i] = 1.0;
    return r;
}

class PointFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        dir = std::filesystem::temp_directory_path() / ("lumav-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PointFilePath = (dir / "LumavCarT.dat").string();
        PolarFilePath = (dir / "LumavPol.xls").string();
        CartFilePath = (dir / "LumavCar.xls").string();
        DPU.PerturbSwitch = "AVECPERTURB";
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
        std::filesystem::remove_all(dir);
    }
    void WritePoints(const std::vector<PointRecord>& records) const {
        std::ofstream out(PointFilePath, std::ios::binary);
        for (const auto& r : records) {
            const auto bytes = EncodeRecord(r);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }

    std::filesystem::path dir;
};
