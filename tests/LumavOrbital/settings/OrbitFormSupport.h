#pragma once
// A fresh database directory, the program reset with the Earth and Moon constants of the start-up,
// and a fixed locale for the orbit form tests.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"

class OrbitFormTest : public DatabaseTest {
public:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        // The selected-record form lists the cases through the drawing library.
        DrawingEngine = std::make_shared<RecordingDraw>();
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

    std::string ManoeuvreFile() const { return FilePath(DataDirectory, "lumavpu.set"); }

    void WriteManoeuvres(const std::vector<ManoeuvreRecord>& records) {
        WriteRecords(ManoeuvreFile(), records);
        std::vector<ExtensionRecord> ext;
        for (std::size_t i = 0; i < records.size(); ++i) ext.push_back(SampleExtension(13, static_cast<int>(i + 1)));
        WriteRecords(FilePath(DataDirectory, "lumavn13.set"), ext);
    }

    // The manoeuvre form loaded for a case with this focus and Manoeuvre record.
    FrmPulsesForm& LoadPulsesFor(const std::string& focus, ManoeuvreRecord r = {}) {
        DEL.Planetefoyer = focus;
        if (DEL.JulianDayT0 == 0) DEL.JulianDayT0 = 2451545;
        if (r.JulianDayT0 == 0) r.JulianDayT0 = DEL.JulianDayT0;
        WriteManoeuvres({r});
        CurrentSubRecordNumbers.Manoeuvre = 1;
        FrmPulsesForm& f = FrmPulses();
        f.EnsureLoaded();
        return f;
    }

    // The index of an entry of a list, or -1; choosing an entry that is not there fails the test.
    static int IndexOf(forms::ComboBox& list, const std::string& text) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == text) return i;
        return -1;
    }
    static void Choose(forms::ComboBox& list, const std::string& text) {
        const int i = IndexOf(list, text);
        ASSERT_GE(i, 0) << text;
        list.SetListIndex(i);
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
