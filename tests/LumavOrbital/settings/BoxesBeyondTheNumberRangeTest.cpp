// Boxes whose handlers read a number: "1e400" is beyond the range of numbers. The box says so once,
// named by its caption, and its handler leaves the form as it was, instead of stopping half way
// without a word.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/mainwindow/FrmManuel.h"
#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class BoxesBeyondTheNumberRange : public OrbitFormTest {};

TEST_F(BoxesBeyondTheNumberRange, EachBoxSaysSoOnceAndLeavesTheFormAsItWas) {
    struct Case {
        std::string caption;  // what the user knows the box by
        std::function<forms::TextBox&()> of;
        std::function<void(forms::TextBox&)> typed;  // the event that reads the box
        std::function<bool()> unchanged;
    };
    const auto lostFocus = [](forms::TextBox& b) { b.RaiseLostFocus(); };
    const auto change = [](forms::TextBox&) {};
    double keptRecord = 0, keptThrust = 0;
    std::string keptDifference;
    const Case cases[] = {
        {"Sub-record number", []() -> forms::TextBox& { return FrmEllipse().Texte2; }, lostFocus,
         [] { return SaveRecordNumber == 0 && FrmEllipse().Texte2.Text() == "n°"; }},
        {"Sub-record number", []() -> forms::TextBox& { return FrmPulses().Texte12; }, lostFocus,
         [] { return SaveRecordNumber == 0 && FrmPulses().Texte12.Text() == "n°"; }},
        {"Sub-record number", []() -> forms::TextBox& { return frmConfig().Texte1; }, lostFocus,
         [] { return SaveRecordNumber == 0 && frmConfig().Texte1.Text() == "n°"; }},
        {"Replace the n°", []() -> forms::TextBox& { return FrmManoeuvres().Texte12; }, lostFocus,
         [&] { return SaveRecordNumber == keptRecord; }},
        {"Simples", []() -> forms::TextBox& { return FrmPulses().Text1; }, change, [] { return true; }},
        {"Trust per unit", []() -> forms::TextBox& { return frmManuel().Text4; }, lostFocus,
         [&] { return DCO.Pousseeunitaire == keptThrust; }},
        {"Step timel R-Kutta", []() -> forms::TextBox& { return frmManuel().Text7; }, change, [] { return true; }},
        {"Max radius", []() -> forms::TextBox& { return frmPostWork().Texte1; }, change,
         [&] { return frmPostWork().Texte6.Text() == keptDifference; }},
        {"Radial shift", []() -> forms::TextBox& { return frmPostWork().Texte5; }, change, [] { return true; }},
        {"Polar file and line between sat moon every", []() -> forms::TextBox& { return frmPostWork().Texte7; }, lostFocus,
         [] { return frmPostWork().Texte7.Text() == "1"; }},
        // The Go duration of a go-and-return trip, its box shown by ticking "Go and Return".
        {"Duration Go",
         []() -> forms::TextBox& {
             FrmPorkchop().Check4.SetValue(forms::vbChecked);
             return FrmPorkchop().Text14;
         },
         change, [] { return FrmPorkchop().HScroll1.Value() == 30 && FrmPorkchop().HScroll1.Tag().empty(); }},
        // The stay on the planet, kept by a tick of "Rdv + DV" to be given back by its untick: the
        // tick is taken back and the go-and-return options keep their captions and the box its text.
        {"Number days on planet",
         []() -> forms::TextBox& {
             FrmPorkchop().Check4.SetValue(forms::vbChecked);
             return FrmPorkchop().Text15;
         },
         [](forms::TextBox&) { FrmPorkchop().Check10.SetValue(forms::vbChecked); },
         [] {
             const FrmPorkchopForm& f = FrmPorkchop();
             return f.Check10.Value() == forms::vbUnchecked && f.Check10.Tag().empty() &&
                    f.Check4.Caption() == "Go and Return" && f.Label8(1).Caption() == "Number days on planet (click)" &&
                    f.Text15.Text() == "1e400" && !f.Text28.Visible();
         }},
    };
    for (const Case& c : cases) {
        forms::TextBox& box = c.of();
        SaveRecordNumber = 7;
        keptRecord = SaveRecordNumber;
        keptThrust = DCO.Pousseeunitaire;
        keptDifference = frmPostWork().Texte6.Text();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        box.SetText("1e400");
        c.typed(box);
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.caption;
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The box \"" + c.caption + "\" cannot hold \"1e400\": the number is beyond the range of numbers.");
        EXPECT_TRUE(c.unchanged()) << c.caption;
    }
}

}  // namespace
