// What the spiral run shows through the main window's panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/forms/Form.h"

namespace {

// ResetProgram on both sides makes a form loaded by one test unloaded for the next, which the
// checks on loaded forms rely on.
class SpiralRunPanel : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
    // Looks the form's address up among the loaded forms, so asking does not load it.
    static bool IsLoaded(const forms::Form* form) {
        const auto loaded = forms::LoadedForms();
        return std::find(loaded.begin(), loaded.end(), form) != loaded.end();
    }
};

TEST_F(SpiralRunPanel, TheDataFormsAreMinimisedOnlyWhenOpen) {
    // With no data form open, minimising must not load the thrust-arc or orbit form.
    Panel().MinimiseDataForms();
    for (forms::Form* f : forms::LoadedForms()) {
        EXPECT_EQ(dynamic_cast<FrmPulsesForm*>(f), nullptr) << "a closed form was loaded";
        EXPECT_EQ(dynamic_cast<FrmEllipseForm*>(f), nullptr) << "a closed form was loaded";
    }
    // Reaching the form loads it, as the assertion checks.
    FrmPulsesForm& pulses = FrmPulses();
    ASSERT_TRUE(IsLoaded(&pulses));
    Panel().MinimiseDataForms();
    EXPECT_EQ(pulses.WindowState(), 1);
    // Minimising touches only the open form: the orbit form is still not loaded.
    for (forms::Form* f : forms::LoadedForms()) EXPECT_EQ(dynamic_cast<FrmEllipseForm*>(f), nullptr);
}

TEST_F(SpiralRunPanel, MoonLineAndResultBoxAreShown) {
    FrmDessinForm& main = FrmDessin();
    // Both are hidden first, so their visibility afterwards can only come from the panel's calls.
    main.Texte1.SetVisible(false);
    main.txtRES.SetVisible(false);
    Panel().ShowMoonClosestApproach("alt Mini Sat % Lune 1,000.m");
    Panel().RaiseResultSummary();
    EXPECT_TRUE(main.Texte1.Visible());
    EXPECT_EQ(main.Texte1.Text(), "alt Mini Sat % Lune 1,000.m");
    EXPECT_TRUE(main.txtRES.Visible());
}

}  // namespace
