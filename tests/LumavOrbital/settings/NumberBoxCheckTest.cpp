// Number boxes that cannot be read, and a mass, specific impulse or efficiency that is not positive,
// are named to the user at Validation and Save; nothing is saved or run. What the forms write passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LumavOrbital/settings/NumberBoxCheck.h"
#include "platform/locale/Locale.h"
#include "tests/LumavOrbital/settings/ConfigFormSupport.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

TEST(NumberBoxText, WhatReadsAsANumberInEachLocale) {
    struct Case {
        const char* text;
        bool point, comma;  // reads in the "." decimal locale, in the "," decimal locale
    } cases[] = {
        {"2950", true, true},
        {" 2460123.25", true, true},  // Str's form
        {"1,000,000.0", true, false},
        {"1.000.000,0", false, true},
        {"-12.375", true, true},
        {"2,5", true, true},
        {"1.5E-05", true, true},
        {"    1", true, true},
        {"", true, true},  // an empty box reads 0, as it always did
        {"abc", false, false},
        {"xyz", false, false},
        {"12abc", false, false},
        {"1.2.3", false, true},
        {"--1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        EXPECT_EQ(ReadsAsNumber(c.text), c.point);
        SetLocaleOverride({",", ".", DateOrder::DayMonthYear});
        EXPECT_EQ(ReadsAsNumber(c.text), c.comma);
    }
    ClearLocaleOverride();
}

// A box typed wrong, the box's name in the message, and nothing written.
struct BadBox {
    const char* name;
    std::function<void()> type;
};

void ExpectRefused(const BadBox& c, const std::function<void()>& press, const std::string& file,
                   const std::function<std::vector<std::uint8_t>()>& bytes) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> before = bytes();
    c.type();
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    press();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Data not valid");
    EXPECT_NE(dialogs.shown()[0].prompt.find(c.name), std::string::npos) << dialogs.shown()[0].prompt;
    EXPECT_EQ(bytes(), before) << file;
}

TEST_F(ConfigFormTest, UnreadableOrNonPositiveInputIsRefusedAtSaveAndValidation) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    const BadBox cases[] = {
        {"Initial mass (kg)", [&] { f.Text1.SetText("abc"); }},
        {"Initial mass (kg)", [&] { f.Text1.SetText("-100"); }},
        {"Initial mass (kg)", [&] { f.Text1.SetText("0"); }},
        {"Specific impulse (s)", [&] { f.Text3.SetText("0"); }},
        {"Thrust efficiency", [&] { f.Texte5.SetText("-1"); }},
        {"Beta ° of set 2", [&] { f.Texte4.SetText("12x"); }},
        // Numbers beyond the range of numbers, in a box that must be positive and in one that need not.
        {"Thrust efficiency", [&] { f.Texte5.SetText("1e400"); }},
        {"Initial mass (kg)", [&] { f.Text1.SetText("-1e400"); }},
        {"Beta ° of set 2", [&] { f.Texte4.SetText("1" + std::string(400, '0')); }},
    };
    auto file = [&] { return FileBytes(ConfigFile()); };
    for (const BadBox& c : cases) {
        ExpectRefused(c, [&] { f.Commande1.SetValue(true); }, "save", file);
        ExpectRefused(c, [&] { f.Command1.SetValue(true); }, "validation", file);
        EXPECT_FALSE(FrmEllipse().Visible()) << "nothing runs on";
        f.Text1.SetText("2950");
        f.Text3.SetText("1600");
        f.Texte5.SetText("1");
        f.Texte4.SetText("123.25");
    }
    // Valid input is taken as before.
    f.Text1.SetText("3,100.5");
    f.Commande1.SetValue(true);
    EXPECT_EQ(RecordAt<ConfigRecord>(ConfigFile(), 1, ConfigRecordLength).InitialMass, 3100.5);
}

TEST_F(OrbitFormTest, UnreadableInputIsRefusedAtSaveAndValidation) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    auto file = [&] { return FileBytes(OrbitFile()); };
    const BadBox cases[] = {
        {"PeriAstre Altitude", [&] { f.Text2.SetText("xyz"); }},
        {"Julien day", [&] { f.Texte3.SetText("24601x23"); }},
    };
    for (const BadBox& c : cases) {
        ExpectRefused(c, [&] { f.Commande1.SetValue(true); }, "save", file);
        ExpectRefused(c, [&] { f.Command1.SetValue(true); }, "validation", file);
        EXPECT_FALSE(FrmPulses().Visible()) << "nothing runs on";
        f.Text2.SetText("250,000.0");
        f.Texte3.SetText("2463500");
    }
}

TEST_F(OrbitFormTest, PulsesFormRefusesUnreadableInputAtSaveAndValidation) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    auto file = [&] { return FileBytes(ManoeuvreFile()); };
    const BadBox c{"fly-by altitude (m)", [&] { f.Text25.SetText("abc"); }};
    ExpectRefused(c, [&] { f.Commande1.SetValue(true); }, "save", file);
    ExpectRefused(c, [&] { f.Command1.SetValue(true); }, "validation", file);
}

}  // namespace
