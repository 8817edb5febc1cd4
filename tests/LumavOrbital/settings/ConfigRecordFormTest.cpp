// The configuration form shows a record, stores itself into DCO and saves, on a real database
// directory.
#include <cmath>
#include <functional>

#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "tests/LumavOrbital/settings/ConfigFormSupport.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Load repairs and the record-to-form mapping, one row per stored oddity.
struct LoadCase {
    const char* name;
    std::function<void(ConfigRecord&)> stored;
    std::function<void(const FrmConfigForm&)> check;
};

// Each row runs on a fresh program and database: the stored lambda edits only record 2, record 1
// stays as designed, and the check runs after the form was activated on record 2, so any repair
// shows up both in DCO and in the form's boxes.
TEST_F(ConfigFormTest, LoadRepairsAndShowsEachStoredValue) {
    const LoadCase cases[] = {
        {"mass 0 loads as 1000 kg", [](ConfigRecord& r) { r.InitialMass = 0; },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.InitialMass, 1000);
             EXPECT_EQ(f.Text1.Text(), "1000");
         }},
        {"efficiency 0 loads as 1", [](ConfigRecord& r) { r.ThrustEfficiency = 0; },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.ThrustEfficiency, 1);
             EXPECT_EQ(f.Texte5.Text(), "    1");
         }},
        {"in-thrust factor 0 loads as 1", [](ConfigRecord& r) { r.InThrustFactor = 0; },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.InThrustFactor, 1);
             EXPECT_EQ(f.Text10.Text(), "1");
         }},
        {"distance accuracy 0: 0.05 in the record, the box follows the velocity accuracy",
         [](ConfigRecord& r) {
             // The velocity accuracy is set so the distance box can be checked against it: 0.01 ×
             // 64 = 0.64 is shown while DCO keeps the repaired 0.05.
             r.EpsilonRadius = 0;
             r.EpsilonVelocity = 0.01;
         },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.EpsilonRadius, 0.05);
             EXPECT_EQ(f.Texte7.Text(), "0.01");
             EXPECT_EQ(f.Texte6.Text(), "0.64");
         }},
        {"negative distance accuracy: 0.05", [](ConfigRecord& r) { r.EpsilonRadius = -3; },
         [](const FrmConfigForm&) { EXPECT_EQ(DCO.EpsilonRadius, 0.05); }},
        {"zero frames take the current frame", [](ConfigRecord& r) {
             // A stored frame of 0 takes the current frame; option index 0 stands for frame 1, and
             // out-of-plane stays enabled only in frame 1.
             r.ThrusterFrames[1] = 0;
             r.ThrusterFrames[2] = 0;
             r.CurrentFrame = 1;
         },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.ThrusterFrames[1], 1);
             EXPECT_EQ(DCO.ThrusterFrames[2], 1);
             EXPECT_TRUE(f.Option1(0).Value());
             EXPECT_TRUE(f.Option2(0).Value());
             EXPECT_TRUE(f.Coche8.Enabled());
         }},
        {"frame 0 with current frame 0 counts as frame 1 but chooses no button",
         [](ConfigRecord& r) {
             r.ThrusterFrames[1] = 0;
             r.CurrentFrame = 0;
         },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.ThrusterFrames[1], 1);
             // Indices 0 to 5 cover every frame option of set 1; none of them may be chosen.
             for (int i = 0; i <= 5; ++i) EXPECT_FALSE(const_cast<FrmConfigForm&>(f).Option1(i).Value()) << i;
         }},
        {"a strategy flag without the expertise switch ticks Expertise Inclinaison",
         [](ConfigRecord& r) {
             // Only the constant strategy flag is set, so loading must turn the expertise flag on
             // and tick its box to keep the stored strategy reachable.
             r.AdvancedInclinationFlag = 0;
             r.OptimiseInclinationWrtNodesFlag = 0;
             r.ConstanteInclinationWrtNodesFlag = 1;
         },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(DCO.AdvancedInclinationFlag, 1);
             EXPECT_EQ(f.Coche4.Value(), forms::vbChecked);
             EXPECT_EQ(f.Coche2.Value(), forms::vbChecked);
             EXPECT_EQ(f.Coche1.Value(), forms::vbUnchecked);
         }},
        {"a frame-3 set shows alpha + 90", [](ConfigRecord& r) {
             r.ThrusterFrames[1] = 3;
             r.AlphaSet1 = 30;
         },
         [](const FrmConfigForm& f) {
             // Frame 3 shows alpha shifted by 90: a stored 30 appears as 120.
             EXPECT_EQ(f.Text6.Text(), "120");
             EXPECT_EQ(f.Texte9.Text(), "3");
         }},
        {"the simultaneous digit chooses simultaneous firing", [](ConfigRecord& r) { r.PackedOptions = 1; },
         [](const FrmConfigForm& f) {
             EXPECT_TRUE(f.Option4.Value());
             EXPECT_FALSE(f.Option5.Value());
         }},
        {"no digit chooses successive firing", [](ConfigRecord& r) { r.PackedOptions = 0; },
         [](const FrmConfigForm& f) {
             EXPECT_FALSE(f.Option4.Value());
             EXPECT_TRUE(f.Option5.Value());
         }},
        {"the adjust-beta digit ticks its box", [](ConfigRecord& r) { r.PackedOptions = 1 + 7; },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(f.ChkAdjustBeta.Value(), forms::vbChecked);
             EXPECT_TRUE(f.Option4.Value());
         }},
        {"no adjust-beta digit unticks the box", [](ConfigRecord& r) { r.PackedOptions = 3; },
         [](const FrmConfigForm& f) { EXPECT_EQ(f.ChkAdjustBeta.Value(), forms::vbUnchecked); }},
        {"out-of-plane text 0 unticks the box", [](ConfigRecord& r) { r.OutOfPlaneInertialText = "0"; },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(f.Coche8.Value(), forms::vbUnchecked);
             EXPECT_FALSE(f.Coche8.Enabled());  // frames 2 and 3
         }},
        // The saved time is only shown: one that is no date shows blank, the rest loads.
        {"a saved time beyond every date", [](ConfigRecord& r) { r.SaveTime = 1e300; },
         [](const FrmConfigForm& f) {
             EXPECT_EQ(f.Text9.Text(), "");
             // A saved time that cannot be shown as a date blanks only its box; the rest of the
             // record, such as the out-of-plane box, still loads.
             EXPECT_EQ(f.Coche8.Value(), forms::vbChecked);
         }},
        {"a saved time that is no number", [](ConfigRecord& r) { r.SaveTime = std::nan(""); },
         [](const FrmConfigForm& f) { EXPECT_EQ(f.Text9.Text(), ""); }},
        {"a saved time before every date", [](ConfigRecord& r) { r.SaveTime = -1e9; },
         [](const FrmConfigForm& f) { EXPECT_EQ(f.Text9.Text(), ""); }},
    };
    // Each case gets its own scoped trace, so a failure names the row it came from.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        DataDirectory = Dir("db");
        ConfigRecord r = DesignLike();
        c.stored(r);
        // Two records are written so the activation on record 2 proves the form reads the chosen
        // record, not the first one.
        WriteConfigs({DesignLike(), r});
        FrmConfigForm* f = nullptr;
        EXPECT_NO_THROW(f = &ActivateOn(2));
        // If the activation threw, f is still null, and the assertion stops the case before check
        // dereferences it.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(DCO.RecordNumber, 2);
        c.check(*f);
    }
}

// Feeds edge values into the boxes and checks the repairs that StoreConfigFromForm applies on the
// way into DCO.
TEST_F(ConfigFormTest, StoreMapsTheBoxesAndTheSwitchesIntoTheRecord) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    f.Text1.SetText("1234.5");
    f.Texte5.SetText("0");
    f.Texte6.SetText("-1");  // the velocity box follows: -1/64
    f.Text10.SetText("0");
    f.Text7.SetText("abc");
    f.Option1(2).SetValue(true);  // set 1 in frame 3, alpha box taken as alpha + 90
    f.Text6.SetText("120");
    f.Coche4.SetValue(forms::vbUnchecked);
    f.Coche2.SetValue(forms::vbChecked);
    f.Text8.SetText("A title longer than the thirty-two characters of the field");
    f.StoreConfigFromForm();
    EXPECT_EQ(DCO.InitialMass, 1234.5);
    // An efficiency of 0 is stored as 1, and the box is rewritten with the repaired value, here
    // padded to six characters.
    EXPECT_EQ(DCO.ThrustEfficiency, 1);
    EXPECT_EQ(f.Texte5.Text(), "     1");
    // The typed -1 is negative, so the distance accuracy is repaired to 0.05, while the velocity
    // accuracy keeps -1/64 = -0.015625.
    EXPECT_EQ(DCO.EpsilonRadius, 0.05);
    EXPECT_EQ(DCO.EpsilonVelocity, -1.0 / 64);
    EXPECT_EQ(DCO.InThrustFactor, 1);
    // Text7 holds the Runge-Kutta step; "abc" reads as no number and stores 0.
    EXPECT_EQ(DCO.IntegrationRungeKuttaStep, 0);
    EXPECT_EQ(DCO.ThrusterFrames[1], 3);
    // The alpha box in frame 3 is read back minus 90: 120 becomes 30.
    EXPECT_EQ(DCO.AlphaSet1, 30);
    // Expertise unticked: no strategy stored, whatever the boxes show.
    EXPECT_EQ(f.Coche2.Value(), forms::vbChecked);
    EXPECT_EQ(DCO.AdvancedInclinationFlag, 0);
    EXPECT_EQ(DCO.ConstanteInclinationWrtNodesFlag, 0);
    EXPECT_EQ(DCO.OptimiseInclinationWrtNodesFlag, 0);
    // The title field keeps only its first 32 characters.
    EXPECT_EQ(DCO.Title.Text(), "A title longer than the thirty-t");
    EXPECT_EQ(rt::Trim(DCO.OutOfPlaneInertialText.Text()), "1");
    EXPECT_EQ(DCO.PackedOptions, 3);  // successive
}

// Checks that the frame-3 shift is undone on Save and reapplied on the next activation.
TEST_F(ConfigFormTest, AFrameThreeAlphaSurvivesASaveAndALoad) {
    ConfigRecord r = DesignLike();
    WriteConfigs({r});
    FrmConfigForm& f = ActivateOn(1);
    f.Option2(2).SetValue(false);
    f.Option2(0).SetValue(true);
    f.Option2(2).SetValue(true);  // set 2 in frame 3
    f.Texte3.SetText("120");
    f.Commande1.SetValue(true);  // Save, replacing record 1
    ConfigRecord saved = RecordAt<ConfigRecord>(ConfigFile(), 1, ConfigRecordLength);
    EXPECT_EQ(saved.AlphaSet2, 30);
    EXPECT_EQ(saved.ThrusterFrames[2], 3);
    // The box is cleared before the activation so the 120 seen afterwards must come from a reload,
    // not from the old text.
    f.Texte3.SetText("0");
    f.RaiseActivate();
    EXPECT_EQ(f.Texte3.Text(), "120");
}

// Starts with no configuration file at all.
TEST_F(ConfigFormTest, SaveReplacesOrAppendsAndAFreshDatabaseGetsItsFirstRecord) {
    // Empty file: the activation saves the form as record 1, the accuracies coupled.
    FrmConfigForm& f = ActivateOn(1);
    ASSERT_EQ(RecordsIn(ConfigFile(), ConfigRecordLength), 1u);
    ConfigRecord first = RecordAt<ConfigRecord>(ConfigFile(), 1, ConfigRecordLength);
    EXPECT_EQ(first.EpsilonRadius, 0.5);
    // The velocity accuracy follows the distance accuracy: 0.5 / 64 = 0.0078125.
    EXPECT_EQ(first.EpsilonVelocity, 0.0078125);
    EXPECT_EQ(first.InitialMass, 2950);
    EXPECT_EQ(first.ThrusterFrames[1], 2);
    EXPECT_EQ(first.ThrusterFrames[2], 3);
    // The first save also writes one extension record next to the configuration record.
    EXPECT_EQ(RecordsIn(ExtensionFile(), ExtensionRecordLength), 1u);
    EXPECT_EQ(f.Etiquette1.Caption(), "n°  1   /  1 ");

    // Replace unticked: a second record is appended and the caption counts it.
    f.Text1.SetText("777");
    // With Replace unticked, Save appends a record and the caption advances to record 2 of 2.
    f.Coche7.SetValue(forms::vbUnchecked);
    f.Commande1.SetValue(true);
    EXPECT_EQ(RecordsIn(ConfigFile(), ConfigRecordLength), 2u);
    EXPECT_EQ(f.Etiquette1.Caption(), "n°  2   /  2 ");
    // After a save the number box holds only the bare prefix, with no number.
    EXPECT_EQ(f.Texte1.Text(), "n°");
    // Replace ticked: the shown record is rewritten.
    f.Coche7.SetValue(forms::vbChecked);
    f.Text1.SetText("888");
    // With Replace ticked, Save rewrites the shown record 2 and leaves record 1 at its first mass.
    f.Commande1.SetValue(true);
    EXPECT_EQ(RecordsIn(ConfigFile(), ConfigRecordLength), 2u);
    EXPECT_EQ(RecordAt<ConfigRecord>(ConfigFile(), 2, ConfigRecordLength).InitialMass, 888);
    EXPECT_EQ(RecordAt<ConfigRecord>(ConfigFile(), 1, ConfigRecordLength).InitialMass, 2950);
    // Save stamps the record with the current clock.
    EXPECT_GT(DCO.SaveTime, 0);
}

TEST_F(ConfigFormTest, ARefusedSaveSaysSoAndLeavesTheExtensionsAlone) {
    WriteConfigs({DesignLike(), DesignLike()});
    FrmConfigForm& f = ActivateOn(2);
    // The time box and the extension bytes are taken before the refused save so both can be
    // compared after it.
    const std::string time = f.Text9.Text();
    const auto extensionsBefore = FileBytes(ExtensionFile());
    // Setting RunMode to 0.5 makes the save fail; it is put back to 0 before the checks so the
    // fixture and later tests run normally.
    RunMode = 0.5;  // read-only data
    f.Commande1.SetValue(true);
    RunMode = 0;
    EXPECT_EQ(f.Text8.Text(), "Designed   CANNOT SAVE, files read-only or disk full");
    EXPECT_EQ(f.Text9.Text(), time);
    EXPECT_EQ(AlertCount("_Designed   CANNOT SAVE"), 1);
    EXPECT_EQ(FileBytes(ExtensionFile()), extensionsBefore);
    // A refused save must not set the save record number.
    EXPECT_EQ(SaveRecordNumber, 0);
}

TEST_F(ConfigFormTest, UnitThrustSetsTheArrowAmplification) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    // The amplification is the reciprocal of the unit thrust: 4 gives 0.25, shown padded with a
    // space on each side.
    f.Text4.SetText("4");
    f.Text4.RaiseLostFocus();
    EXPECT_EQ(DCO.Pousseeunitaire, 4);
    EXPECT_EQ(DCO.AmplificationPointe, 0.25);
    EXPECT_EQ(f.Texte2.Text(), " 0.25 ");
    f.Text4.SetText("0");
    f.Text4.RaiseLostFocus();
    // A unit thrust of 0 gives an amplification of 0 rather than a reciprocal.
    EXPECT_EQ(DCO.AmplificationPointe, 0);
    // A point typed where the user writes a comma is turned into one.
    SetLocaleOverride({",", "\xC2\xA0", DateOrder::DayMonthYear});
    ResetLocaleNumbers();
    f.Text4.SetText("2.5");
    f.Text4.RaiseLostFocus();
    EXPECT_EQ(f.Text4.Text(), "2,5");
    EXPECT_EQ(DCO.Pousseeunitaire, 2.5);
}

TEST_F(ConfigFormTest, ASavedTimeOfZeroShowsTheFixedDate) {
    ConfigRecord r = DesignLike();
    r.SaveTime = 0;
    WriteConfigs({r});
    FrmConfigForm& f = ActivateOn(1);
    // A save time of 0 still displays as this fixed date, and DCO keeps 0 instead of being
    // repaired.
    EXPECT_EQ(f.Text9.Text(), "01/01/1991 01:01:01");
    EXPECT_EQ(DCO.SaveTime, 0);
}

// ---- validation ----

std::string Nbsp(std::string s) {
    std::string out;
    // Each plain space becomes the two-byte UTF-8 no-break space; every other byte is copied
    // unchanged, and an empty string stays empty.
    for (char c : s) out += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
    return out;
}

TEST_F(ConfigFormTest, ValidationAsIsAsksNothingAndAppendsTheSettingsLines) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    EXPECT_EQ(f.Texte1.Text(), "n° 1");
    // Activation sets the save record number from the shown record.
    EXPECT_EQ(SaveRecordNumber, 1);
    f.Text7.SetText("0");
    ScriptedDialogs dialogs;  // nothing scripted: any dialog fails the test
    f.Command1.SetValue(true);
    EXPECT_TRUE(FrmEllipse().Visible());
    const std::string expected =
        NewLineStr +
        Nbsp("  IntegrationRungeKuttaStep=0°, epsilonRadius=0.5m , EpsilonVelocity: 0.0078125m/s  inThrustFactor=0.001"
             "factor  SimultaneousThrustersFlag False SuccesiveThrustersFlag True AdvancedInclinationFlag 1") +
        NewLineStr +
        Nbsp("  OptimiseInclinationWrtNodesFlag:1,shiftData= 0°  ConstanteInclinationWrtNodesFlag 0 ThrustSpinFlag 0 "
             "InclinationOnlyWrtNodesFalg 0 MediumGalileanConstantWrtNodesFlag 0");
    // The summary is built from the values the form holds: step 0, distance accuracy 0.5, velocity
    // accuracy 0.5/64.
    EXPECT_EQ(RunSummaryText, expected);
    // The step is stored as 0 and becomes 2.01 only after the line was built.
    EXPECT_EQ(DCO.IntegrationRungeKuttaStep, 2.01);

    // Expertise unticked: only the settings line.
    RunSummaryText.clear();
    f.Coche4.SetValue(forms::vbUnchecked);
    f.Command1.SetValue(true);
    // Searching from offset 2 skips the leading line break, so finding no further break means only
    // one line was appended.
    EXPECT_EQ(RunSummaryText.find(NewLineStr, 2), std::string::npos);
    EXPECT_NE(RunSummaryText.find(Nbsp("AdvancedInclinationFlag 0")), std::string::npos);
}

TEST_F(ConfigFormTest, ValidationAfterAChangedNumberAsksToSave) {
    WriteConfigs({DesignLike(), DesignLike()});
    struct Answer {
        std::optional<std::string> text;
        bool saves;
        bool validates;
    };
    // Each row gives the input box answer and the outcome: yes and oui save and validate, no
    // validates without saving, and cancel does neither.
    const Answer answers[] = {{"yes", true, true}, {"oui", true, true}, {"no", false, true}, {std::nullopt, false, false}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.text.value_or("(cancel)"));
        FrmConfigForm& f = ActivateOn(1);
        FrmEllipse().SetVisible(false);
        RunSummaryText.clear();
        f.Text1.SetText("4321");
        // Typing 1 in the number box and leaving it marks record 1 as the one to save, which makes
        // Validation ask first.
        f.Texte1.SetText("1");
        f.Texte1.RaiseLostFocus();
        EXPECT_EQ(SaveRecordNumber, 1);
        {
            ScriptedDialogs dialogs;
            dialogs.QueueInputBox(a.text);
            f.Command1.SetValue(true);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].prompt, " You have changed the data. You should save it");
            EXPECT_EQ(dialogs.shown()[0].title, "Warning before data validation");
        }
        const double savedMass = RecordAt<ConfigRecord>(ConfigFile(), 1, ConfigRecordLength).InitialMass;
        EXPECT_EQ(savedMass == 4321, a.saves);
        EXPECT_EQ(FrmEllipse().Visible(), a.validates);
        EXPECT_EQ(RunSummaryText.empty(), !a.validates);
        // A save triggered from the warning resets the number box to its bare prefix, as Save
        // does.
        if (a.saves) EXPECT_EQ(f.Texte1.Text(), "n°");
        // Put record 1 back for the next answer.
        WriteConfigs({DesignLike(), DesignLike()});
    }
    // A number beyond the count is reset when the box loses the focus: nothing is asked.
    FrmConfigForm& f = ActivateOn(1);
    // Record 9 lies beyond the two stored records, so losing focus clears the number and
    // Validation has nothing to warn about.
    f.Texte1.SetText("9");
    f.Texte1.RaiseLostFocus();
    EXPECT_EQ(f.Texte1.Text(), "n°");
    ScriptedDialogs dialogs;
    f.Command1.SetValue(true);
    EXPECT_TRUE(dialogs.shown().empty());
}

// Only the first mouse move over Validation does work: it loads the orbit form hidden and reads
// the number box.
TEST_F(ConfigFormTest, TheFirstPointingAtValidationPreloadsTheOrbitFormOnce) {
    WriteConfigs({DesignLike(), DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    f.Texte1.SetText("n° 2");
    f.Command1.RaiseMouseMove(0, 0, 5, 5);
    EXPECT_TRUE(f.ValidationPreloaded);
    EXPECT_TRUE(FrmEllipse().Loaded());
    EXPECT_FALSE(FrmEllipse().Visible());
    EXPECT_EQ(SaveRecordNumber, 2);  // the number box was read
    // Zeroing the number shows that the second move does not read the box again.
    SaveRecordNumber = 0;
    f.Command1.RaiseMouseMove(0, 0, 6, 6);
    EXPECT_EQ(SaveRecordNumber, 0);
}

// With DirectRunFlag set, activation validates straight away and the chain moves on without
// showing the forms.
TEST_F(ConfigFormTest, DirectRunValidatesOnActivationAndHides) {
    WriteConfigs({DesignLike()});
    DirectRunFlag = 1;
    // The chain runs on to the selected-record form, which offers to save the case: declined.
    ScriptedDialogs dialogs;
    // The single queued cancel answers the selected-record form's save offer at the end of the
    // chain.
    dialogs.QueueInputBox(std::nullopt);
    FrmConfigForm& f = ActivateOn(1);
    EXPECT_FALSE(f.Visible());
    // The orbit form, shown next, validates itself as well and hides; each form adds its lines once.
    EXPECT_FALSE(FrmEllipse().Visible());
    // Equal first and last positions rule out the configuration line being appended twice.
    EXPECT_EQ(RunSummaryText.find("IntegrationRungeKuttaStep"), RunSummaryText.rfind("IntegrationRungeKuttaStep"));
    EXPECT_NE(RunSummaryText.find("Focus"), std::string::npos);
}

}  // namespace
