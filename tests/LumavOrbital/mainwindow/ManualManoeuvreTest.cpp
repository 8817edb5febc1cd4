// The manual manoeuvre form: its proposal of the next arc, the frame angles, Validation with the
// long-run question, End of pulses, Hiden and the main window's Comeback Manual.
#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/FrmManuel.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "tests/support/ScriptedDialogs.h"
#include "shared/LocaleNumbers.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

namespace {

constexpr double kPi = 3.14159265358979;
double Rad(double deg) { return deg * kPi / 180; }

// Answers the long-run question from a list and keeps the text each question offered.
class LongRunAnswers final : public DialogResponder {
public:
    explicit LongRunAnswers(std::vector<std::optional<std::string>> answers) : answers_(std::move(answers)) {
        previous_ = SetDialogResponder(this);
    }
    ~LongRunAnswers() override { SetDialogResponder(previous_); }
    int AnswerMsgBox(const std::string& prompt, int, const std::string&) override {
        ADD_FAILURE() << "unexpected message " << prompt;
        return vbOK;
    }
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string& title,
                                              const std::string& offered) override {
        EXPECT_EQ(title, "Warning");
        EXPECT_EQ(prompt.substr(0, 39), "A long duration computation is foreseen");
        offeredTexts.push_back(offered);
        if (answers_.empty()) return std::nullopt;
        auto a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }
    std::vector<std::string> offeredTexts;

private:
    std::vector<std::optional<std::string>> answers_;
    DialogResponder* previous_ = nullptr;
};

class ManualManoeuvre : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
        Configure();
    }
    void Configure() {
        DrawingEngine = draw;
        DEL.Planetefoyer = "Terre";
        DCO.Pousseeunitaire = 0.1;
        DCO.ThrustersPerSet = 2;
        DCO.Isp = 1500;
        DCO.BetaSet1 = 10;
        DCO.AlphaSet1 = 20;
        DCO.BetaSet2 = 30;
        DCO.AlphaSet2 = 40;
        DCO.IntegrationRungeKuttaStep = 2;
        DCO.ThrusterFrames[1] = 2;
        DCO.ThrusterFrames[2] = 2;
        Polar[7] = 1200;
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
    }
    // The vehicle at true anomaly phiDeg on an orbit of eccentricity e whose node and periapsis
    // argument are 0, with turnCount whole turns done.
    static void Orbit(double e, double phiDeg, int turnCount) {
        OrbitElements.Ecc = e;
        OrbitElements.Omega = 0;
        OrbitElements.W = 0;
        OrbitElements.Phi = Rad(phiDeg);
        OrbitElements.OrbitNo = turnCount;
        Polar[3] = Rad(phiDeg);
        Polar[6] = 0;
    }
    static FrmManuelForm& Shown() {
        FrmManuelForm& f = frmManuel();
        f.Show();
        return f;
    }

    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    AlertLog alerts;
};

TEST(ManualSplitTurns, WholeTurnsAndTheRest) {
    struct Case { double angle, turns, rest; };
    for (const Case& c : {Case{720, 1, 360}, Case{725, 2, 5}, Case{-10, 0, -10}, Case{0, 0, 0}, Case{360, 0, 360},
                          Case{360.5, 1, 0.5}, Case{1080.25, 3, 0.25}}) {
        double turns = -1, rest = -1;
        SplitTurns(c.angle, turns, rest);
        EXPECT_EQ(turns, c.turns) << c.angle;
        EXPECT_NEAR(rest, c.rest, 1e-12) << c.angle;
    }
}

TEST_F(ManualManoeuvre, AtTimeZeroPastTheSideOfTheApoapsisItProposesTheNextPeriapsisWithThrusterOne) {
    struct Case { double e, phi, halfArc; const char* where; bool perigee; };
    // Half-arc: the true anomaly where r = a, on either side of the apse (arccos(-e) around a periapsis).
    for (const Case& c : {Case{0, 100, 90, " Near Apogee", true}, Case{0.5, 100, 120, " Near Apogee", true},
                          Case{0.5, 30, 60, " Near Perigee", false}}) {
        ResetProgram();
        Configure();
        TTEMPS = 0;
        Orbit(c.e, c.phi, 0);
        FrmManuelForm& f = Shown();
        EXPECT_EQ(f.Texte1.Text(), c.where);
        EXPECT_EQ(f.Option2.Value(), c.perigee) << c.phi;
        EXPECT_EQ(f.Option3.Value(), !c.perigee) << c.phi;
        EXPECT_TRUE(f.Option4.Value());
        EXPECT_NEAR(ValText(f.Texte12.Text()), c.halfArc, 0.051) << c.e;
        EXPECT_EQ(f.Texte8.Text(), "1");
        EXPECT_TRUE(FrmDessin().Commande5.Visible());
        // The arc start is the centre less the half-arc.
        EXPECT_NEAR(ValText(f.Texte20.Text()), ValText(f.Texte11.Text()) - ValText(f.Texte12.Text()), 1e-9);
        // The configuration and the orbit as they are.
        EXPECT_EQ(f.Text1.Text(), "1200");
        EXPECT_EQ(f.Text3.Text(), "1500");
        EXPECT_EQ(f.Text6.Text(), "20");
        EXPECT_NEAR(ValText(f.Texte19.Text()), c.phi, 1e-9);
        forms::Unload(f);
    }
}

TEST_F(ManualManoeuvre, AfterAnArcOnThePeriapsisTheApoapsisAndTheOtherSetAreProposedAndValidated) {
    TTEMPS = 5000;
    Orbit(0.5, 100, 3);  // 100 degrees past the periapsis of turn 3
    ThrusterSet1On = 1.0;
    FrmManuelForm& f = Shown();
    EXPECT_EQ(f.Texte1.Text(), "Last thrust arc centred around the perigee");
    EXPECT_TRUE(f.Option3.Value());
    EXPECT_TRUE(f.Option5.Value());
    EXPECT_EQ(ValText(f.Texte11.Text()), 180);
    EXPECT_EQ(ValText(f.Texte13.Text()), 3);
    EXPECT_NEAR(ValText(f.Texte12.Text()), 60, 1e-9);  // arccos(e) around an apoapsis

    f.Commande1.SetValue(true);
    EXPECT_FALSE(f.Visible()) << "Validation releases the planner";
    EXPECT_EQ(DPU.ArcCentreAngle, 3 * 360 + 180);
    EXPECT_EQ(DPU.HalfArc, 60);
    EXPECT_EQ(ThrusterSet1On, 0);
    EXPECT_EQ(ThrusterSet2On, 1.0);
    EXPECT_EQ(ThrustBetaEffective, 30);
    EXPECT_EQ(DCO.MASSE_kg, 1200);
    EXPECT_FALSE(FrmDessin().Commande5.Visible());
    EXPECT_EQ(alerts.Count("phideg"), 0);
}

TEST_F(ManualManoeuvre, TheVelocityFrameShowsAlphaPlus90AndStoresTheTypedValueLess90) {
    DCO.ThrusterFrames[1] = 3;
    DCO.AlphaSet1 = 10;
    DCO.ThrusterFrames[2] = 1;
    DCO.AlphaSet2 = 40;
    Orbit(0.1, 100, 0);
    FrmManuelForm& f = Shown();
    EXPECT_EQ(f.Text6.Text(), "100");
    EXPECT_EQ(f.Texte3.Text(), "40");
    EXPECT_TRUE(f.Option1(2).Value());
    EXPECT_TRUE(f.Option1(3).Value());
    EXPECT_FALSE(f.Option1(0).Value() || f.Option1(1).Value() || f.Option1(4).Value() || f.Option1(5).Value());
    // The labels of the last frame chosen, and those of set 1 when the mouse passes over its options.
    EXPECT_EQ(f.Label20(0).Caption(), "EX");
    f.Option1(1).RaiseMouseMove(0, 0, 0, 0);
    EXPECT_EQ(f.Label20(0).Caption(), "-en");
    EXPECT_EQ(f.Label20(1).Caption(), "EV");

    f.Text6.SetText("90");
    f.Commande1.SetValue(true);
    EXPECT_EQ(DCO.AlphaSet1, 0);
    EXPECT_EQ(DCO.AlphaSet2, 40);

    // Choosing the polar frame for set 2 sets its code and the current frame.
    Orbit(0.1, 100, 0);
    FrmManuelForm& g = Shown();
    g.Option1(4).SetValue(true);
    EXPECT_EQ(g.Texte10.Text(), "2");
    EXPECT_EQ(DCO.CurrentFrame, 2);
    EXPECT_EQ(g.Label20(1).Caption(), "et");
}

TEST_F(ManualManoeuvre, ALongArcAsksFirstWithADefaultAnswerAndOnlyYesOrOuiApplyThePlan) {
    struct Case { std::optional<std::string> answer; bool applied; };
    const Case cases[] = {{"oui", true}, {"no", false}, {std::nullopt, false}, {"stop", false}, {"Yes", true}};
    std::vector<std::optional<std::string>> answers;
    for (const Case& c : cases) answers.push_back(c.answer);
    LongRunAnswers dialog(answers);
    int k = 0;
    for (const Case& c : cases) {
        Orbit(0.1, 100, 0);
        FrmManuelForm& f = Shown();
        f.Text7.SetText("0.2");
        f.Texte12.SetText("180");  // 900 steps of 0.2 degree
        f.Commande1.SetValue(true);
        EXPECT_EQ(f.Visible(), !c.applied) << k;
        EXPECT_EQ(DPU.HalfArc, 180) << "stored before the question";
        EXPECT_EQ(f.Texte8.Text(), "1");
        forms::Unload(f);
        ++k;
    }
    ASSERT_EQ(dialog.offeredTexts.size(), 5u);
    EXPECT_EQ(dialog.offeredTexts[0], "yes, I have seen");
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(dialog.offeredTexts[i], "");

    // A step of 0 asks nothing.
    Orbit(0.1, 100, 0);
    FrmManuelForm& f = Shown();
    f.Text7.SetText("0");
    f.Texte12.SetText("180");
    EXPECT_TRUE(f.Texte6.Visible()) << "a step of 0 shows the accuracy boxes";
    f.Commande1.SetValue(true);
    EXPECT_FALSE(f.Visible());
}

TEST_F(ManualManoeuvre, APositionJumpMovesTheVehicleWithoutDrawingAndThrustPerUnitSetsTheArrows) {
    TTEMPS = 0;
    Orbit(0.1, 100, 0);
    FrmManuelForm& f = Shown();
    f.Text4.SetText("0.5");
    f.Text4.RaiseLostFocus();
    EXPECT_EQ(DCO.AmplificationPointe, 2);
    EXPECT_EQ(f.Texte2.Text(), " 2.0 ");
    f.Text8.SetText("10");
    f.Texte16.SetText("5");
    draw->calls.clear();
    f.Commande1.SetValue(true);
    EXPECT_NEAR(Polar[3], Rad(110), 1e-12);
    EXPECT_NEAR(Polar[5], Rad(5), 1e-12);
    EXPECT_EQ(draw->Of("Penup").size(), 1u);
    EXPECT_EQ(DCO.Pousseeunitaire, 0.5);
}

TEST_F(ManualManoeuvre, EndOfPulsesEndsTheArcsAndHidenLeavesTheFormForComebackManual) {
    Orbit(0.1, 100, 0);
    DPU.ArcCentreAngle = 90;
    FrmManuelForm& f = Shown();
    f.Texte12.SetText("33");
    f.Commande3.SetValue(true);  // "Hiden"
    EXPECT_TRUE(f.Visible()) << "the planner keeps waiting";
    EXPECT_TRUE(FrmDessin().Commande5.Visible());

    FrmDessin().Commande5.SetValue(true);  // "Comeback Manual"
    EXPECT_EQ(FrmDessin().Commande5.Caption(), "Retour tirs DPU.MANUEL");
    EXPECT_TRUE(frmManuel().Visible());
    EXPECT_EQ(frmManuel().Texte12.Text(), "33") << "the same showing keeps what was typed";

    frmManuel().Commande2.SetValue(true);  // "End of pulses"
    EXPECT_EQ(EndOfArcsFlag, 1.0);
    EXPECT_EQ(DPU.ArcCentreAngle, 450);
    EXPECT_FALSE(frmManuel().Visible());
    EXPECT_FALSE(FrmDessin().Commande5.Visible());
}

// The Sun-distance exponent is shown with its ticked "variable" box alone; the box itself only
// around the Sun.
TEST_F(ManualManoeuvre, TheSunDistanceExponentShowsOnlyWithItsBoxTicked) {
    struct Case { const char* focus; double flag; bool boxShown, ticked, exponentShown; };
    for (const Case& c : {Case{"Terre", 0, false, false, false}, Case{"Soleil", 0, true, false, false},
                          Case{"Sun", 1.7, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.focus << " " << c.flag);
        ResetProgram();
        Configure();
        DEL.Planetefoyer = c.focus;
        SunDistanceThrustFlag = c.flag;
        Orbit(0.1, 100, 0);
        FrmManuelForm& f = Shown();
        EXPECT_EQ(f.Coche2.Visible(), c.boxShown);
        EXPECT_EQ(f.Coche2.Value() == forms::vbChecked, c.ticked);
        EXPECT_EQ(f.Texte23.Visible(), c.exponentShown);
        if (c.exponentShown) EXPECT_EQ(ValText(f.Texte23.Text()), c.flag);
        forms::Unload(f);
    }
}

// Stands for the user: presses a button of the manual form once the planner waits on it.
class UserAtTheForm : public forms::Form {
public:
    UserAtTheForm() : Form("UserAtTheForm") {
        tick.SetInterval(1);
        tick.Timer = [this] {
            // The form is pressed once the planner has shown it; a tick before then looks again.
            const forms::Form* form = forms::FindLoadedForm("frmManuel");
            if (form == nullptr || !form->Visible()) return;
            tick.SetEnabled(false);
            ++presses;
            press();
        };
    }
    forms::TimerControl tick{this, "tick"};
    std::function<void()> press;
    int presses = 0;
};

TEST_F(ManualManoeuvre, ThePlannerWaitsOnTheFormAndTakesTheArcTheUserValidated) {
    RunMode = 0.5;  // no run file is written
    DEL.FocusMu = 398600.4418e9;
    DEL.FocusRadius = 6378137;
    DPU.MANUEL = 1;
    const double r = 7e6;
    Polar = State8{};
    Polar[1] = r;
    Polar[3] = Rad(100);
    Polar[4] = std::sqrt(DEL.FocusMu / r) / r;
    Polar[7] = 1200;
    Polar[8] = 100;
    TTEMPS = 100;
    UserAtTheForm user;
    user.EnsureLoaded();
    user.press = [] {
        FrmManuelForm& f = frmManuel();
        f.Texte11.SetText("45");
        f.Texte13.SetText("2");
        f.Texte12.SetText("20");
        f.Commande1.SetValue(true);
    };
    user.tick.SetEnabled(true);
    PlanNextThrustArc(DPU.ArcCentreAngle, DPU.HalfArc, 0);
    EXPECT_EQ(user.presses, 1);
    EXPECT_EQ(DPU.ArcCentreAngle, 2 * 360 + 45);
    EXPECT_EQ(DPU.HalfArc, 20);
    // Unloaded once hidden: the next showing starts from the design texts and is prepared again.
    EXPECT_EQ(frmManuel().Texte8.Text(), "Texte8");
    EXPECT_EQ(ThrustNow, 0);
    forms::Unload(user);
}

// Two arcs planned one after the other, the user validating what is proposed: each showing is
// prepared afresh, its boxes readable and no wider than their places, and nothing is left showing
// a design text.
TEST_F(ManualManoeuvre, EachShowingProposesItsOwnArcInReadableBoxes) {
    RunMode = 0.5;
    DEL.FocusMu = 398600.4418e9;
    DEL.FocusRadius = 6378137;
    DPU.MANUEL = 1;
    DCO.IntegrationRungeKuttaStep = 0;  // a checked step shows the accuracy boxes
    DCO.EpsilonVelocity = static_cast<float>(1e-5);  // a value once single precision: 9.99999997475243E-06
    const double r = 7e6 + 0.050000024;
    Polar = State8{};
    Polar[1] = r;
    Polar[3] = Rad(100);
    Polar[4] = std::sqrt(DEL.FocusMu / r) / r;
    Polar[7] = 1200.0000123;
    Polar[8] = 100;
    OrbitElements.Ecc = 0.01;
    OrbitElements.AltApo = 621863.050000024;
    OrbitElements.AltPer = 621862.950000024;
    OrbitElements.Phi = Rad(100);
    TTEMPS = 100;
    UserAtTheForm user;
    user.EnsureLoaded();
    std::vector<std::map<std::string, std::string>> seen;
    std::vector<double> massAfter;
    user.press = [&] {
        FrmManuelForm& f = frmManuel();
        EXPECT_FALSE(f.Texte8.Visible());
        std::map<std::string, std::string> texts;
        for (forms::Control* c : f.Controls())
            if (auto* box = dynamic_cast<forms::TextBox*>(c)) {
                bool shown = box->Visible();
                for (forms::Control* in = box->Container(); shown && in && in != &f; in = in->Container())
                    shown = in->Visible();
                if (shown) texts[box->Name()] = box->Text();
            }
        seen.push_back(texts);
        f.Commande1.SetValue(true);
        massAfter.push_back(DCO.MASSE_kg);
    };
    for (int arc = 0; arc < 2; ++arc) {
        user.tick.SetEnabled(true);
        PlanNextThrustArc(DPU.ArcCentreAngle, DPU.HalfArc, 0);
        TTEMPS += 1000;
        OrbitElements.OrbitNo += 1;
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& texts : seen) {
        for (const auto& [name, text] : texts) {
            if (name == "Texte1") continue;  // the location sentence has the form's width
            SCOPED_TRACE(name + " = \"" + text + "\"");
            EXPECT_EQ(text.find("Texte"), std::string::npos);
            EXPECT_LE(text.size(), 12u);
        }
        EXPECT_NE(texts.at("Texte11"), "12");
        EXPECT_NE(texts.at("Texte12"), "12");
        EXPECT_NE(texts.at("Texte13"), "12");
    }
    // The mass box shows the rounded mass; Validation keeps the exact one the user left untouched.
    EXPECT_EQ(seen[0].at("Text1"), "1200");
    EXPECT_EQ(massAfter, (std::vector<double>{1200.0000123, 1200.0000123}));
    EXPECT_EQ(DCO.EpsilonVelocity, static_cast<float>(1e-5));
    forms::Unload(user);
}

// A number beyond the range of numbers is named once, in the accuracy boxes as at Validation, and
// Validation applies nothing until it is corrected.
TEST_F(ManualManoeuvre, ANumberBeyondTheRangeIsNamedAndValidationAppliesNothing) {
    TTEMPS = 5000;
    Orbit(0.5, 100, 3);
    FrmManuelForm& f = Shown();
    const std::string named = "The box \"Epsilon (m/s)\" cannot hold \"-1e400\": the number is beyond the range of numbers.";
    f.Texte7.SetText("-1e400");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Text7.SetText("0");  // a checked step shows the accuracy boxes
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, named);
    }
    f.Text1.SetText("900");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Commande1.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, named);
    }
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Polar[7], 1200);
    EXPECT_EQ(DCO.IntegrationRungeKuttaStep, 2);
    f.Texte7.SetText("0.001");
    // A thrust frame is a whole number: one a whole number cannot hold is named too, before anything is applied.
    const std::string frame = f.Texte9.Text();
    f.Texte9.SetText("1e10");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Commande1.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The box \"frame of thrust vector1\" cannot hold \"1e10\": a whole number from -2147483648 to 2147483647 is wanted.");
    }
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(Polar[7], 1200);
    f.Texte9.SetText(frame);
    f.Commande1.SetValue(true);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(DCO.MASSE_kg, 900);
    EXPECT_EQ(DCO.EpsilonVelocity, 0.001);
}

// The true anomaly and the cumulative angles disagree on the side of the apoapsis: the proposal is
// made and the log says why in words, with no alert to answer.
TEST_F(ManualManoeuvre, ASideDisagreementIsLoggedInWords) {
    TTEMPS = 5000;
    Orbit(0.5, 100, 3);
    OrbitElements.Phi = Rad(200);
    FrmManuelForm& f = Shown();
    EXPECT_TRUE(f.Option3.Value());
    EXPECT_EQ(alerts.Count("phideg"), 0);
    EXPECT_TRUE(alerts.Has("Manual manoeuvre: the true anomaly 200\xC2\xB0 and the composite angle O+w+p place the "
                           "vehicle on different sides of the apoapsis; the apoapsis of this turn is proposed."));
    EXPECT_EQ(ValText(f.Texte11.Text()), 180);
}

}  // namespace
