// A slip of the keys in one box of case 2 (a value typed with extra digits, or a sign) sends its run
// out of the numbers: the vehicle escapes, the steps of the angle phases grow until the state can no
// longer be squared, and from then on every guarded statement of every step fails. Each such run
// ends, by itself or at the analyst's Stop, and each failing statement brings its box once, the rest
// going to the log; the case untouched ends at its criterion as before.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/settings/Settings.h"
#include "shared/Alerts.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"

namespace {

bool Choosable(const forms::Control& c) { return c.Visible() && c.Enabled(); }

// Ten times the alerts of the longest of these runs as it ends (a slip run to its own end logs some
// tens of thousands, a few a step); a run past it would not have ended.
constexpr long kAlertsAtMost = 400000;
// Each fault of a run says itself once; a run out of the numbers fails in a dozen statements or so.
constexpr std::size_t kBoxesAtMost = 20;

struct Runaway {};

// The analyst's answers: Ignore to every alert (Abort would end the program), 4 (stop) at the time
// limit; every box is kept.
class Analyst final : public DialogResponder {
public:
    Analyst() : previous_(SetDialogResponder(this)) {}
    ~Analyst() override { SetDialogResponder(previous_); }
    Analyst(const Analyst&) = delete;
    Analyst& operator=(const Analyst&) = delete;

    int AnswerMsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        if (title == "Message to the user") {
            alerts.push_back(prompt.substr(0, prompt.find("\r\n")));
            return vbIgnore;
        }
        others.push_back(title + ": " + prompt);
        return MsgBoxDefaultResult(buttons);
    }
    // The time-limit question that follows a Stop: stop.
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string&,
                                              const std::string&) override {
        if (prompt.find("Time limit reached") == std::string::npos) others.push_back(prompt);
        return std::string("4");
    }

    std::vector<std::string> alerts;  // the alert boxes shown, by their first line
    std::vector<std::string> others;

private:
    DialogResponder* previous_;
};

struct Slip {
    const char* name;
    const char* form;  // the data form whose box is typed, before its Validation; none: the case as stored
    const char* box;
    std::function<std::string(const std::string& shown)> typed;
    bool stop;  // the analyst presses Stop once the run is out of the numbers
};

void PrintTo(const Slip& slip, std::ostream* os) { *os << slip.name; }

const Slip kSlips[] = {
    {"Untouched", "", "", nullptr, false},
    {"Thrust2000", "frmConfig", "Text4", [](const std::string&) { return std::string("2000"); }, false},
    {"ThrustersPerSet1000", "frmConfig", "Text2", [](const std::string&) { return std::string("1000"); }, false},
    {"ApoapsisAltitude35786000000", "FrmEllipse", "Text1",
     [](const std::string&) { return std::string("35786000000"); }, false},
    {"ApoapsisAltitude35786000000Stopped", "FrmEllipse", "Text1",
     [](const std::string&) { return std::string("35786000000"); }, true},
    {"HalfArc5000Stopped", "FrmPulses", "Text6", [](const std::string&) { return std::string("5000"); }, true},
    {"EccentricityGoalNegativeStopped", "FrmPulses", "Texte2", [](const std::string& shown) { return "-" + shown; },
     true},
};

class ARunOutOfTheNumbers : public WorkingFolderTest, public testing::WithParamInterface<Slip> {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        ViewerProgramPath = "/bin/true";  // the run hands its file to a viewer that does nothing
        UseSampleDatabase();
        // The analyst finalises at the question of a met criterion or of his Stop.
        forms::SetModalHandler([this](forms::Form& f) {
            if (auto* dialog = dynamic_cast<FrmCriterForm*>(&f)) {
                questions.push_back(dialog->Text1.Text());
                dialog->cmdYes.SetValue(true);
            }
        });
        FrmDessin().Show();
    }
    void TearDown() override {
        SetAlertObserver(nullptr);
        forms::SetModalHandler(nullptr);
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        WorkingFolderTest::TearDown();
    }

    // File > Open Data, case 2 with Details, the slip typed in its form, every data form validated.
    void OpenCase2WithTheSlip(const Slip& slip) {
        FrmDessin().mnuOpen.RaiseClick();
        FrmListeMaForm& browser = FrmListeMa();
        ASSERT_TRUE(browser.Visible());
        browser.DéfilementH1.SetValue(2);
        browser.Check3.SetValue(forms::vbChecked);
        browser.Command1.RaiseClick();
        bool typed = false;
        for (forms::Form* f :
             std::initializer_list<forms::Form*>{&frmConfig(), &FrmEllipse(), &FrmPulses(), &FrmManoeuvres()}) {
            ASSERT_TRUE(f->Visible()) << f->Name() << " validated itself away";
            if (f->Name() == slip.form) {
                forms::Control* box = f->FindControl(slip.box);
                ASSERT_NE(box, nullptr) << slip.box;
                box->SetText(slip.typed(box->Text()));
                typed = true;
            }
            f->FindControl("Command1")->RaiseClick();  // Validation
        }
        EXPECT_EQ(typed, *slip.form != '\0');
    }

    std::vector<std::string> questions;  // the end questions the run asked
};

TEST_P(ARunOutOfTheNumbers, EndsAndSaysEachFaultOnce) {
    const Slip& slip = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenCase2WithTheSlip(slip));
    FrmDessinForm& w = FrmDessin();
    ASSERT_TRUE(Choosable(w.Commande14)) << "Run cannot be chosen";

    Analyst analyst;
    long raised = 0;
    bool stopped = false, finished = false;
    SetAlertObserver([&](const std::string& text) {
        if (++raised > kAlertsAtMost) throw Runaway{};
        if (text == " FIN DES CALCULS ET DES TRACES") finished = true;
        // Out of the numbers (a box was shown, the run's time past 30 000 years), the run still going:
        // the analyst presses Stop.
        if (slip.stop && !stopped && !analyst.alerts.empty() && TTEMPS > 1e12 && Choosable(w.Command9)) {
            stopped = true;
            w.Command9.RaiseClick();
        }
    });
    bool ended = true;
    try {
        w.Commande14.RaiseClick();
    } catch (const Runaway&) {
        ended = false;
    }
    SetAlertObserver(nullptr);

    ASSERT_TRUE(ended) << "the run went on past " << kAlertsAtMost << " alerts, with " << analyst.alerts.size()
                       << " boxes";
    EXPECT_TRUE(finished) << "the run did not go through its closing steps";
    EXPECT_FALSE(w.Command9.Visible()) << "the window still shows a run going on";
    EXPECT_EQ(stopped, slip.stop) << "the run ended before the analyst could stop it";
    if (slip.stop) {
        ASSERT_FALSE(questions.empty());
        EXPECT_EQ(questions.front(), StopDialogText());
    }
    if (*slip.form == '\0') {
        EXPECT_TRUE(analyst.alerts.empty());
        EXPECT_EQ(questions.size(), 1u) << "the case did not end at its criterion";
    }
    EXPECT_LE(analyst.alerts.size(), kBoxesAtMost);
    std::set<std::string> seen;
    std::size_t repeats = 0;
    for (const std::string& a : analyst.alerts)
        if (!seen.insert(a).second && ++repeats == 1) ADD_FAILURE() << "shown again: " << a;
    EXPECT_EQ(repeats, 0u) << "boxes that showed a text already shown";
    for (const std::string& o : analyst.others) ADD_FAILURE() << "asked: " << o;
}

INSTANTIATE_TEST_SUITE_P(Case2, ARunOutOfTheNumbers, testing::ValuesIn(kSlips),
                         [](const testing::TestParamInfo<Slip>& info) { return std::string(info.param.name); });

}  // namespace
