#pragma once
// A fresh database directory, the program reset with the Earth and Moon constants of the start-up,
// and a fixed locale for the orbit form tests.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"

class OrbitFormTest : public DatabaseTest {
public:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        StartUpConstants();
        forms::SetEndHandler([this](int) { ++programEnds; });
    }
    void TearDown() override {
        DatabaseTest::TearDown();
        ClearLocaleOverride();
    }

    // What the start-up initialisation leaves for the forms: the Earth's and the Moon's constants.
    static void StartUpConstants() {
        std::string parent;
        double period = 0, num = 0, moonGM = 0;
        TypeSelectionPlanete("Terre", EarthGM, EarthRadius, parent, period, num);
        TypeSelectionPlanete("Lune", moonGM, MoonRadius, parent, period, num);
    }

    std::string OrbitFile() const { return FilePath(DataDirectory, "lumavel.set"); }
    std::string ExtensionFile() const { return FilePath(DataDirectory, "lumavn12.set"); }

    void WriteOrbits(const std::vector<OrbitRecord>& records) {
        WriteRecords(OrbitFile(), records);
        std::vector<ExtensionRecord> ext;
        for (std::size_t i = 0; i < records.size(); ++i) ext.push_back(SampleExtension(12, static_cast<int>(i + 1)));
        WriteRecords(ExtensionFile(), ext);
    }

    // The form activated on orbit record n, as the data-entry chain shows it.
    FrmEllipseForm& ActivateOn(double n) {
        CurrentSubRecordNumbers.Orbit = n;
        FrmEllipseForm& f = FrmEllipse();
        f.Show();
        return f;
    }

    // A GTO around the Earth, as a case would hold it.
    static OrbitRecord Gto() {
        OrbitRecord r{};
        r.AltApo = 35786000;
        r.AltPer = 250000;
        r.Inclination = 7;
        r.Raan = 10;
        r.ArgPer = 178;
        r.StartAngle = 5;
        r.VisuRadii[0] = 42000000;
        r.VisuRadii[1] = 62000000;
        r.VisuRadii[2] = 0;
        r.VisuRadii[3] = 1;
        r.Title = "GTO";
        r.FinalAngle = 300;
        r.Planetefoyer = "EARTH";
        r.JulianDayT0 = 2463500;
        r.ProximityFactor = 3;
        r.EllipsesBefore = 1;
        r.EllipsesAfter = 2;
        r.OptionFlags = 31 + 63;  // before start, after last
        return r;
    }

    int programEnds = 0;
};
