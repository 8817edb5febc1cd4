// The monkey test: every registered form of both deliverables, every control driven with bad values,
// one action at a time from a fresh program working on a copy of the sample database. An action
// may raise the runtime's own error; anything else escaping it, a loop that does not come back
// within a bounded number of event-loop passes, or a flood of dialogs fails, naming the form, the
// control, the value and the action. Under the sanitizers, a report names the action too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/LibraryStart.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/EventLoopObserver.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"

// GCC names its sanitizers with macros, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define LUMAV_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMAV_MONKEY_SANITIZED 1
#endif
#endif
#ifdef LUMAV_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;
using forms::Control;
using forms::Kind;

namespace {

// More dialogs than this from one action is a flood.
constexpr int kMaxDialogs = 6;
// More event-loop passes than this from one action is a loop that does not end.
constexpr int kMaxEventLoopPasses = 1000;
// A click still running after this many passes is waiting for the user, as a Pause button does
// until it is clicked again: the user clicks it a second time, unless the first click hid it.
constexpr int kSecondClickAt = 30;
// A run still going after this many passes is one the user may find long: the user presses the main
// window's Stop, and again each time as many passes later; the run must end within the passes left.
constexpr int kStopRunAt = 300;

// The watchdog ends an action by throwing this through the program's code.
struct WatchdogStop {
    std::string why;
};

// The action being run, for the failure messages and for a sanitizer report.
std::string currentAction;

#ifdef LUMAV_MONKEY_SANITIZED
void NameActionOnDeath() {
    std::fprintf(stderr, "\nmonkey: the report above came from the action: %s\n", currentAction.c_str());
    std::fflush(stderr);
}
#endif

// Answers every dialog one way: Cancel/No/Abort, or OK/Yes/Ignore (the input boxes keep their
// proposed text). A Retry is never chosen: repeating is the user's loop, not the program's.
class MonkeyDialogs final : public DialogResponder {
public:
    explicit MonkeyDialogs(bool positive) : positive_(positive) { previous_ = SetDialogResponder(this); }
    ~MonkeyDialogs() override { SetDialogResponder(previous_); }
    MonkeyDialogs(const MonkeyDialogs&) = delete;
    MonkeyDialogs& operator=(const MonkeyDialogs&) = delete;

    int AnswerMsgBox(const std::string& prompt, int buttons, const std::string&) override {
        Count("MsgBox", prompt);
        switch (buttons & 7) {
            case vbOKCancel: return positive_ ? vbOK : vbCancel;
            case vbAbortRetryIgnore: return positive_ ? vbIgnore : vbAbort;
            case vbYesNoCancel: return positive_ ? vbYes : vbCancel;
            case vbYesNo: return positive_ ? vbYes : vbNo;
            case vbRetryCancel: return vbCancel;
            default: return vbOK;
        }
    }
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string&,
                                              const std::string& defaultText) override {
        Count("InputBox", prompt);
        if (!positive_) return std::nullopt;
        return defaultText;
    }
    int Shown() const { return shown_; }
    const std::string& First() const { return first_; }

private:
    void Count(const char* kind, const std::string& prompt) {
        if (std::getenv("LUMAV_MONKEY_ONLY")) std::printf("  %s: %s\n", kind, prompt.c_str());
        if (shown_++ == 0) first_ = std::string(kind) + " \"" + prompt.substr(0, 120) + "\"";
        if (shown_ > kMaxDialogs)
            throw WatchdogStop{"a flood of dialogs (more than " + std::to_string(kMaxDialogs) + ", the first " +
                               first_ + ")"};
    }
    bool positive_;
    int shown_ = 0;
    std::string first_;
    DialogResponder* previous_ = nullptr;
};

// One thing done to one control.
struct Action {
    std::string control;  // name
    int index = -1;       // element of a control array, -1 outside one
    std::string what;     // for the message
    std::function<void(Control&)> act;
    bool click = false;  // a click, which the user may repeat
};

std::string ControlName(const Action& a) {
    return a.index < 0 ? a.control : a.control + "(" + std::to_string(a.index) + ")";
}

const std::vector<std::string>& BadTexts() {
    static const std::vector<std::string> texts = {
        "", "abc", "-1", "0", "1e400", "-1e400", "NaN", "1,5", "1.5.5", std::string(300, '7')};
    return texts;
}

std::string Quoted(const std::string& text) {
    if (text.size() > 20) return "a " + std::to_string(text.size()) + "-character text";
    return "\"" + text + "\"";
}

// A user's click: only on a control that a user could reach.
bool Reachable(const Control& c) { return c.Enabled(); }

// The actions on the controls of a form freshly loaded. Text boxes take a sample of the bad texts
// (a fixed seed, so that each run drives the same values), the rest every action of their kind.
std::vector<Action> ActionsOf(forms::Form& form, std::mt19937& random, std::size_t textsPerBox) {
    std::vector<Action> actions;
    for (Control* c : form.Controls()) {
        Action base{c->Name(), c->Index(), "", nullptr};
        auto add = [&](std::string what, std::function<void(Control&)> act) {
            Action a = base;
            a.what = std::move(what);
            a.act = std::move(act);
            actions.push_back(std::move(a));
        };
        switch (c->GetKind()) {
            case Kind::TextBox: {
                std::vector<std::string> texts = BadTexts();
                std::shuffle(texts.begin(), texts.end(), random);
                texts.resize(std::min(texts.size(), textsPerBox));
                for (const std::string& t : texts)
                    add("set to " + Quoted(t), [t](Control& x) { x.SetText(t); });
                break;
            }
            case Kind::ComboBox: case Kind::ListBox: case Kind::FileListBox: case Kind::DirListBox:
            case Kind::DriveListBox: {
                const int last = static_cast<forms::ListControl*>(c)->ListCount() - 1;
                std::set<int> indices = {-1, 0, last, last + 1};
                for (int i : indices)
                    add("list index set to " + std::to_string(i),
                        [i](Control& x) { static_cast<forms::ListControl&>(x).SetListIndex(i); });
                break;
            }
            case Kind::CheckBox:
                add("ticked or unticked", [](Control& x) {
                    auto& box = static_cast<forms::CheckBox&>(x);
                    box.SetValue(box.Value() == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked);
                });
                add("ticked and unticked again", [](Control& x) {
                    auto& box = static_cast<forms::CheckBox&>(x);
                    const int was = box.Value();
                    box.SetValue(was == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked);
                    box.SetValue(was);
                });
                break;
            case Kind::OptionButton:
                add("chosen", [](Control& x) { static_cast<forms::OptionButton&>(x).SetValue(true); });
                break;
            case Kind::CommandButton: case Kind::Menu:
                if (Reachable(*c)) {
                    add("clicked", [](Control& x) { x.RaiseClick(); });
                    actions.back().click = true;
                }
                break;
            case Kind::Toolbar: {
                auto* bar = static_cast<forms::Toolbar*>(c);
                for (int i = 1; i <= bar->ButtonCount(); ++i)
                    add("button " + std::to_string(i) + " clicked",
                        [i](Control& x) { static_cast<forms::Toolbar&>(x).RaiseButtonClick(i); });
                break;
            }
            default: break;
        }
    }
    return actions;
}

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        // Every action writes its files afresh: a memory file system when there is one.
        std::error_code ec;
        const fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        std::string pattern = (base / "lumav-monkey-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        if (const char* kept = std::getenv("LUMAV_SETTINGS_DIR")) keptSettings_ = kept;
#ifdef LUMAV_MONKEY_SANITIZED
        __sanitizer_set_death_callback(&NameActionOnDeath);
#endif
    }
    void TearDown() override {
#ifdef LUMAV_MONKEY_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#endif
        Quiet();
        fs::current_path(previous_);
        ::setenv("LUMAV_SETTINGS_DIR", keptSettings_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }

    // The state of a program just started in a folder of its own: the working folder holds the
    // settings file and a copy of the sample database, the settings store is empty but for the
    // drawing library's folder, and both deliverables' modules are back at their start values.
    void FreshProgram() {
        Quiet();
        fs::current_path(scratch_);
        std::error_code ec;
        const fs::path work = scratch_ / "work";
        fs::remove_all(work, ec);
        fs::create_directories(work / "draw");
        fs::copy(LUMAV_SAMPLE_DATA, work / "data", fs::copy_options::recursive);
        fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", work / "Lumav.ini");
        fs::current_path(work);
        ::setenv("LUMAV_SETTINGS_DIR", (work / "settings").c_str(), 1);
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "directory", (work / "draw").string());
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir", (work / "draw").string() + "/");
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict", "0");
        ResetDrawLibrary();
        ResetProgram();
        DataDirectory = (work / "data").string();
        DrawingEngine = std::make_shared<clsLumavDraw>();
        // The program's own alerts, not those the library's instance installed in the shared modules.
        StartProgramModules();
    }

    static forms::Form& Shown(forms::FormAccessor accessor) {
        forms::Form& form = accessor();
        if (!form.Shown()) form.Show();
        return form;
    }

    // Nothing of the last action stays: forms, files, drawing instance.
    void Quiet() {
        forms::SetEventLoopObserver(nullptr);
        forms::ResetForms();
        rt::ResetRuntime();
        DrawingEngine.reset();
    }

    // Runs one action from a fresh program with the dialogs answered one way; returns why it
    // failed ("" when it did not).
    std::string Run(forms::FormAccessor accessor, const std::string& formName, const Action& action, bool positive) {
        FreshProgram();
        MonkeyDialogs dialogs(positive);
        int passes = 0;
        // Whether the clicked control was on the screen: a button the action itself hid is not
        // pressed again.
        bool shownAtClick = true;
        // A modal form waiting for its user is closed with its close box (hidden when that does not
        // close it): the answers taken both ways are those of the message and input boxes.
        auto answer = [](forms::Form& f) {
            if (std::getenv("LUMAV_MONKEY_ONLY")) std::printf("  modal form %s closed\n", f.Name().c_str());
            forms::Unload(f, forms::vbFormControlMenu);
            if (f.Shown()) f.Hide();
        };
        forms::SetModalHandler(answer);
        forms::SetEndHandler([](int) {});
        forms::SetEventLoopObserver([&passes, &answer, &formName, &action, &shownAtClick] {
            if (++passes == kSecondClickAt && action.click)
                for (forms::Form* f : forms::LoadedForms())
                    if (f->Name() == formName)
                        if (Control* c = f->FindControl(action.control, action.index);
                            c && c->Enabled() && (c->Visible() || !shownAtClick))
                            c->RaiseClick();
            if (passes % kStopRunAt == 0)
                for (forms::Form* f : forms::LoadedForms())
                    if (f->Name() == "FrmDessin")
                        if (Control* stop = f->FindControl("Command9", -1); stop && stop->Visible() && stop->Enabled())
                            stop->RaiseClick();
            if (passes > kMaxEventLoopPasses)
                throw WatchdogStop{"no end within " + std::to_string(kMaxEventLoopPasses) + " event-loop passes"};
            // A modal form that a timer of its own would close is answered at once, as a user would.
            for (forms::Form* f : forms::LoadedForms())
                if (f->Modal() && f->Shown()) answer(*f);
        });
        std::string failure;
        try {
            // The user acts on a form shown on the screen, after its start-up.
            forms::Form& form = Shown(accessor);
            if (Control* c = form.FindControl(action.control, action.index)) {
                shownAtClick = c->Visible();
                action.act(*c);
            }
            forms::DoEvents();
        } catch (const rt::RuntimeError&) {
        } catch (const WatchdogStop& stop) {
            failure = stop.why;
        } catch (const std::exception& e) {
            failure = std::string("an exception escaped: ") + e.what();
        } catch (...) {
            failure = "an unknown exception escaped";
        }
        forms::SetEventLoopObserver(nullptr);
        // A loop that swallowed the watchdog's stop and went on is still a flood.
        if (failure.empty() && dialogs.Shown() > kMaxDialogs) failure = "a flood of dialogs (" +
            std::to_string(dialogs.Shown()) + ", the first " + dialogs.First() + ")";
        return failure;
    }

    fs::path scratch_, previous_;
    std::string keptSettings_;
};

TEST_F(MonkeyTest, EveryControlOfEveryFormTakesBadValuesWithoutCrashHangOrFlood) {
    const auto accessors = forms::RegisteredForms();
    ASSERT_FALSE(accessors.empty());
    std::mt19937 random(20261213);
    std::size_t textsPerBox = 3;
    if (const char* all = std::getenv("LUMAV_MONKEY_ALL_VALUES"); all && *all == '1') textsPerBox = BadTexts().size();
    std::vector<std::string> failures;
    std::set<std::string> formsDriven;
    int actions = 0;
    for (forms::FormAccessor accessor : accessors) {
        // The controls as a freshly started program shows them.
        FreshProgram();
        std::string formName;
        std::vector<Action> list;
        {
            MonkeyDialogs quiet(false);
            try {
                forms::Form& form = Shown(accessor);
                formName = form.Name();
                list = ActionsOf(form, random, textsPerBox);
            } catch (const rt::RuntimeError&) {
            } catch (const WatchdogStop&) {
            }
        }
        ASSERT_FALSE(formName.empty()) << "a registered form does not load in a fresh program";
        formsDriven.insert(formName);
        std::printf("monkey: %s, %zu actions\n", formName.c_str(), list.size());
        std::fflush(stdout);
        // LUMAV_MONKEY_ONLY=Form.Control replays the actions of one control, showing its dialogs.
        const char* only = std::getenv("LUMAV_MONKEY_ONLY");
        for (const Action& action : list) {
            if (only && formName + "." + action.control != only) continue;
            for (bool positive : {false, true}) {
                currentAction = formName + "." + ControlName(action) + " " + action.what + ", dialogs answered " +
                                (positive ? "OK/Yes/Ignore" : "Cancel/No");
                ++actions;
                const std::string why = Run(accessor, formName, action, positive);
                if (!why.empty()) failures.push_back(currentAction + ": " + why);
            }
        }
    }
    std::printf("monkey: %d actions\n", actions);
    // The registry reached the forms of the program, of the drawing library and of the shared sources.
    for (const char* name : {"FrmDessin", "frmConfig", "FrmOptions", "frmGraphes", "frmAbout"})
        EXPECT_TRUE(formsDriven.count(name)) << name;
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " actions failed:" << all;
}

}  // namespace
