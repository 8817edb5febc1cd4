#pragma once
// A fresh database directory, the program reset and a fixed locale for the data-entry form tests.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "platform/locale/Locale.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"

class ConfigFormTest : public DatabaseTest {
public:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        // The selected-record form lists the cases through the drawing library.
        DrawingEngine = std::make_shared<RecordingDraw>();
    }
    void TearDown() override {
        DatabaseTest::TearDown();
        ClearLocaleOverride();
    }

    std::string ConfigFile() const { return FilePath(DataDirectory, "lumavco.set"); }
    std::string ExtensionFile() const { return FilePath(DataDirectory, "lumavn11.set"); }

    // A database whose configuration file holds the given records (extensions alongside).
    void WriteConfigs(const std::vector<ConfigRecord>& records) {
        WriteRecords(ConfigFile(), records);
        std::vector<ExtensionRecord> ext;
        for (std::size_t i = 0; i < records.size(); ++i) ext.push_back(SampleExtension(11, static_cast<int>(i + 1)));
        WriteRecords(ExtensionFile(), ext);
    }

    // The form activated on configuration record n, as the data-entry chain shows it.
    FrmConfigForm& ActivateOn(double n) {
        CurrentSubRecordNumbers.Config = n;
        FrmConfigForm& f = frmConfig();
        f.Show();
        return f;
    }

    // A record as a new form would save it: the design values.
    static ConfigRecord DesignLike() {
        ConfigRecord r{};
        r.InitialMass = 2950;
        r.Pousseeunitaire = 1;
        r.Isp = 1600;
        r.ThrustersPerSet = 1;
        r.BetaSet1 = 123.25;
        r.AlphaSet1 = 90;
        r.BetaSet2 = 123.25;
        r.AlphaSet2 = 90;
        r.IntegrationRungeKuttaStep = 2;
        r.Title = "Designed";
        r.AmplificationPointe = 0.1;
        r.ThrustEfficiency = 1;
        r.EpsilonRadius = 0.5;
        r.EpsilonVelocity = 0.5 / 64;
        r.InThrustFactor = 0.001;
        r.OutOfPlaneInertialText = "1";
        r.ThrusterFrames[1] = 2;
        r.ThrusterFrames[2] = 3;
        r.CurrentFrame = 3;
        r.AdvancedInclinationFlag = 1;
        r.OptimiseInclinationWrtNodesFlag = 1;
        return r;
    }
};
