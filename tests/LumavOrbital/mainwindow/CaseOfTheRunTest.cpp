// The case a run flies: the one the data forms validated, and, while the run goes on, that case
// alone. The database browser on screen during a run reads no other record into it and writes none,
// its commands coming back at the run's end; Open Data, which reads the stored record again, takes
// Run away until the case is validated again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/forms/Form.h"
#include "platform/settings/Settings.h"
#include "tests/LumavOrbital/mainwindow/OpenCase.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

bool Choosable(const forms::Control& c) { return c.Visible() && c.Enabled(); }

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run's rows, cell by cell as the run hands them to its result table.
using ResultCells = std::vector<std::pair<std::vector<double>, std::vector<std::string>>>;

class CaseOfTheRunTest : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        ViewerProgramPath = "/bin/true";
        UseSampleDatabase();
        forms::SetModalHandler([this](forms::Form& f) {
            if (auto* dialog = dynamic_cast<FrmCriterForm*>(&f)) {
                ++runEnds;
                dialog->cmdYes.SetValue(true);
            }
        });
        FrmDessin().Show();
    }
    void TearDown() override {
        FrmDessin().Text1.Change = nullptr;
        forms::SetModalHandler(nullptr);
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        WorkingFolderTest::TearDown();
    }

    // Run pressed on the validated case; the rows of its result table once it has ended.
    ResultCells RunToItsEnd() {
        FrmDessinForm& w = FrmDessin();
        const int ends = runEnds;
        draw->calls.clear();
        EXPECT_TRUE(Choosable(w.Commande14)) << "Run cannot be chosen";
        w.Commande14.RaiseClick();
        EXPECT_EQ(runEnds, ends + 1) << "the run did not reach its end criterion";
        ResultCells cells;
        for (const auto& c : draw->Of("ElementTab")) cells.emplace_back(c.numbers, c.texts);
        return cells;
    }

    // The database's record files, byte for byte.
    std::vector<std::string> DatabaseFiles() const {
        std::vector<std::string> files;
        for (const char* name : {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set",
                                 "lumavn11.set", "lumavn12.set", "lumavn13.set", "lumavn14.set"})
            files.push_back(FileText(FilePath(DataDirectory, name)));
        return files;
    }

    int runEnds = 0;
};

// What the analyst does with the browser while the run goes on.
struct BrowserHand {
    const char* name;
    std::function<void(FrmListeMaForm&)> act;
};

void PrintTo(const BrowserHand& hand, std::ostream* os) { *os << hand.name; }

class TheBrowserDuringARun : public CaseOfTheRunTest, public testing::WithParamInterface<BrowserHand> {};

TEST_P(TheBrowserDuringARun, LeavesTheRunItsCase) {
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(3));
    const ResultCells alone = RunToItsEnd();
    ASSERT_FALSE(alone.empty());

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(3));
    const std::vector<std::string> database = DatabaseFiles();
    FrmListeMaForm& browser = FrmListeMa();
    const std::initializer_list<forms::Control*> caseCommands = {&browser.DéfilementH1, &browser.Texte13,
                                                                 &browser.Command1, &browser.Command2,
                                                                 &browser.Command3, &browser.Dir1};
    bool tried = false;
    FrmDessin().Text1.Change = [&] {
        if (tried) return;
        tried = true;
        // The browser on screen while the run goes on, however it came there.
        browser.Show();
        browser.Check3.SetValue(forms::vbChecked);
        browser.Check2.SetValue(forms::vbChecked);
        for (const forms::Control* c : caseCommands)
            EXPECT_FALSE(c->Enabled()) << c->Name() << " is offered while the run goes on";
        const CaseInMemory running;
        GetParam().act(browser);
        if (!(CaseInMemory() == running)) {
            ADD_FAILURE() << "the case in memory is no longer the one that runs";
            // Whatever it now flies (a long spiral) is stopped at once, as Stop does.
            DPU.EndTimeLimit = TTEMPS;
            Arretrunge = StopCode::StopNow;
        }
        EXPECT_FALSE(frmConfig().Visible()) << "the data forms took another case inside the run";
    };
    ResultCells rows;
    {
        ScriptedDialogs dialogs;
        rows = RunToItsEnd();
        for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
    }
    EXPECT_TRUE(tried) << "the run ended before the analyst could try";
    EXPECT_TRUE(rows == alone) << "the run's rows are not those of case 3 alone";
    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_TRUE(DatabaseFiles() == database) << "the database was written while the run went on";
    for (const forms::Control* c : caseCommands) EXPECT_TRUE(c->Enabled()) << c->Name() << " is not given back";
}

const BrowserHand kHands[] = {
    {"ScrollBarToRecord1", [](FrmListeMaForm& b) { b.DéfilementH1.SetValue(1); }},
    {"RecordBoxToRecord1", [](FrmListeMaForm& b) { b.Texte13.SetText("1"); }},
    {"RunOfRecord1",
     [](FrmListeMaForm& b) {
         b.DéfilementH1.SetValue(1);
         b.Check3.SetValue(forms::vbUnchecked);
         b.Command1.RaiseClick();
     }},
    {"ValidationAndUpdateOfRecord1",
     [](FrmListeMaForm& b) {
         b.DéfilementH1.SetValue(1);
         b.Command1.RaiseClick();
     }},
    {"CreateANewOne", [](FrmListeMaForm& b) { b.Command2.RaiseClick(); }},
    {"CopyToAnotherDatabase",
     [](FrmListeMaForm& b) {
         b.Text2.SetText(DataDirectory + "-copy");
         b.Command3.RaiseClick();
     }},
    {"AnotherDatabaseFolder", [](FrmListeMaForm& b) { b.Dir1.SetPath(fs::path(DataDirectory).parent_path().string()); }},
    {"BrowserActivatedAgain",
     [](FrmListeMaForm& b) {
         b.Hide();
         b.Show();
     }},
};

INSTANTIATE_TEST_SUITE_P(Hands, TheBrowserDuringARun, testing::ValuesIn(kHands),
                         [](const testing::TestParamInfo<BrowserHand>& info) { return std::string(info.param.name); });

// Open Data reads the stored record again as the browser shows: the values the data forms validated
// (the configuration form's distance accuracy of case 2 among them) are no longer in memory, and Run,
// Run > Run, Run Advanced and the N-body launch wait for the case validated again, closed browser or
// not. Validated again, Run flies the validated case.
TEST_F(CaseOfTheRunTest, OpenDataTakesRunAwayUntilTheCaseIsValidatedAgain) {
    FrmDessinForm& w = FrmDessin();
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    const double validatedAccuracy = DCO.EpsilonRadius;
    const ResultCells validated = RunToItsEnd();
    ASSERT_FALSE(validated.empty());

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    ASSERT_TRUE(Choosable(w.Commande14));
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "browser closed" : "browser left open");
        w.mnuOpen.RaiseClick();
        ASSERT_TRUE(FrmListeMa().Visible());
        EXPECT_NE(DCO.EpsilonRadius, validatedAccuracy) << "Open Data left the validated case in memory";
        if (closed) FrmListeMa().Hide();
        for (const forms::Control* c : std::initializer_list<const forms::Control*>{&w.Commande14, &w.mnuRun,
                                                                                     &w.Commande15, &w.Commande13})
            EXPECT_FALSE(Choosable(*c)) << c->Name() << " would fly the stored record, not the validated case";
    }

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    EXPECT_EQ(DCO.EpsilonRadius, validatedAccuracy);
    EXPECT_TRUE(RunToItsEnd() == validated) << "the run is not the validated case's";
}

}  // namespace
