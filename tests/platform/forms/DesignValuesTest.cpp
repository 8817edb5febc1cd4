// Design values: what Unload restores and what it keeps, elements loaded into control arrays at run
// time, and option groups settled whatever the order of the constructor's statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/support/RuntimeErrors.h"

namespace {

using forms::Control;

// A form with a control of most kinds, design values on each, and variables of its own.
class KeepingForm : public forms::Form {
public:
    KeepingForm() : Form("KeepingForm") {
        SetCaption("Keeping");
        Move(300, 300, 6000, 4000);
        Text1.SetText("design");
        Text1.SetToolTipText("tip");
        Label1.SetCaption("Label");
        Check1.SetValue(forms::vbChecked);
        Option1.SetValue(true);
        Option2.SetContainer(&Frame1);
        List1.AddItem("a");
        List1.AddItem("b");
        Combo1.SetStyle(2);
        Combo1.AddItem("x");
        Combo1.AddItem("y");
        HScroll1.SetMax(100);
        HScroll1.SetValue(10);
        Timer1.SetInterval(0);
        mnuItem.SetChecked(true);
        Picture1.SetScaleMode(forms::vbPixels);
        for (auto& c : Coche2) c.SetCaption("coche");
        Load = [this] { ++loads; };
    }
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label1{this, "Label1"};
    forms::CheckBox Check1{this, "Check1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::ListBox List1{this, "List1"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::HScrollBar HScroll1{this, "HScroll1"};
    forms::TimerControl Timer1{this, "Timer1"};
    forms::Menu mnuFile{this, "mnuFile"};
    forms::Menu mnuItem{this, "mnuItem", &mnuFile};
    forms::PictureBox Picture1{this, "Picture1"};
    forms::ControlArray<forms::CheckBox> Coche2{this, "Coche2", 0, 1};

    // The form's own variables.
    int loads = 0;
    std::string pendingFolder;
    std::vector<double> backup;
};

KeepingForm& Keeping() { return forms::FormInstance<KeepingForm>(); }

// Every property of the form and its controls that the public interface shows, one line each.
std::string Describe(forms::Form& f) {
    std::ostringstream out;
    auto common = [&](const Control& c) {
        out << c.Name() << "(" << c.Index() << ") text=" << c.Text() << " tag=" << c.Tag() << " visible=" << c.Visible()
            << " enabled=" << c.Enabled() << " at=" << c.Left() << "," << c.Top() << "," << c.Width() << ","
            << c.Height() << " fore=" << c.ForeColor() << " back=" << c.BackColor() << " font=" << c.FontName() << "/"
            << c.FontSize() << "/" << c.FontBold() << " tip=" << c.ToolTipText() << " tab=" << c.TabIndex()
            << " validates=" << c.CausesValidation() << " in=" << (c.Container() ? c.Container()->Name() : "-");
    };
    common(f);
    out << " state=" << f.WindowState() << " keys=" << f.KeyPreview() << " scale=" << f.ScaleMode() << "\n";
    for (Control* c : f.Controls()) {
        common(*c);
        if (auto* t = dynamic_cast<forms::TextBox*>(c)) out << " sel=" << t->SelStart() << "/" << t->MultiLine();
        if (auto* k = dynamic_cast<forms::CheckBox*>(c)) out << " value=" << k->Value();
        if (auto* o = dynamic_cast<forms::OptionButton*>(c)) out << " value=" << o->Value();
        if (auto* l = dynamic_cast<forms::ListControl*>(c)) {
            out << " index=" << l->ListIndex() << " items=";
            for (const auto& item : l->Items()) out << item << ";";
        }
        if (auto* s = dynamic_cast<forms::ScrollBar*>(c)) out << " value=" << s->Value() << " max=" << s->Max();
        if (auto* t = dynamic_cast<forms::TimerControl*>(c)) out << " interval=" << t->Interval();
        if (auto* m = dynamic_cast<forms::Menu*>(c)) out << " checked=" << m->Checked();
        if (auto* p = dynamic_cast<forms::PictureBox*>(c))
            out << " scale=" << p->ScaleMode() << " x=" << p->CurrentX() << " drawn=" << !p->Image().isNull();
        out << "\n";
    }
    return out.str();
}

class DesignValues : public ::testing::Test {
protected:
    void SetUp() override { forms::ResetForms(); }
    void TearDown() override { forms::ResetForms(); }
};

TEST_F(DesignValues, UnloadRestoresEveryControlAndKeepsTheFormsVariables) {
    KeepingForm& f = Keeping();
    const std::string design = Describe(f);
    f.Show();

    // Change every kind of property the program changes at run time.
    const std::vector<std::function<void(KeepingForm&)>> changes = {
        [](KeepingForm& k) { k.SetCaption("changed"); },
        [](KeepingForm& k) { k.Move(0, 0, 9000, 7000); },
        [](KeepingForm& k) { k.SetWindowState(forms::vbMaximized); },
        [](KeepingForm& k) { k.SetKeyPreview(true); },
        [](KeepingForm& k) { k.Text1.SetText("typed"); },
        [](KeepingForm& k) { k.Text1.SetTag("marker"); },
        [](KeepingForm& k) { k.Text1.SetEnabled(false); },
        [](KeepingForm& k) { k.Text1.SetForeColor(forms::vbRed); },
        [](KeepingForm& k) { k.Text1.SetFontBold(true); },
        [](KeepingForm& k) { k.Text1.SetCausesValidation(false); },
        [](KeepingForm& k) { k.Label1.SetCaption("status"); },
        [](KeepingForm& k) { k.Label1.SetVisible(false); },
        [](KeepingForm& k) { k.Check1.SetValue(forms::vbUnchecked); },
        [](KeepingForm& k) { k.Option2.SetContainer(nullptr); },
        [](KeepingForm& k) { k.Option2.SetValue(true); },
        [](KeepingForm& k) { k.List1.AddItem("c"); },
        [](KeepingForm& k) { k.List1.SetListIndex(0); },
        [](KeepingForm& k) { k.Combo1.SetText("y"); },
        [](KeepingForm& k) { k.HScroll1.SetValue(70); },
        [](KeepingForm& k) { k.Timer1.SetInterval(1000); },
        [](KeepingForm& k) { k.mnuItem.SetChecked(false); },
        [](KeepingForm& k) { k.Picture1.Scale(0, 0, 10, 10); },
        [](KeepingForm& k) { k.Picture1.Line(1, 1, 9, 9); },
        [](KeepingForm& k) { k.Coche2(1).SetValue(forms::vbChecked); },
        [](KeepingForm& k) { k.Coche2(1).Move(5000, 100); },
        [](KeepingForm& k) { k.Coche2.Load(5).SetVisible(true); },
    };
    for (const auto& change : changes) change(f);
    ASSERT_NE(Describe(f), design);
    f.loads = 41;
    f.pendingFolder = "/data/next";
    f.backup = {1.5, 2.5};

    ASSERT_TRUE(forms::Unload(f));
    EXPECT_FALSE(f.Loaded());
    KeepingForm& again = Keeping();  // the next reference loads the form again
    EXPECT_EQ(&again, &f);
    EXPECT_TRUE(again.Loaded());
    EXPECT_FALSE(again.Shown());
    EXPECT_EQ(Describe(again), design);
    EXPECT_FALSE(again.Coche2.Exists(5));  // loaded at run time: gone with the form
    EXPECT_EQ(again.loads, 42);            // Load ran again on the kept variable
    EXPECT_EQ(again.pendingFolder, "/data/next");
    EXPECT_EQ(again.backup, (std::vector<double>{1.5, 2.5}));

    // A cancelled Unload changes nothing; the start-of-program reset builds the form afresh.
    again.Text1.SetText("kept");
    again.QueryUnload = [](int& Cancel, int) { Cancel = 1; };
    EXPECT_FALSE(forms::Unload(again));
    EXPECT_EQ(again.Text1.Text(), "kept");
    forms::ResetForms();
    EXPECT_EQ(Keeping().pendingFolder, "");
    EXPECT_EQ(Keeping().loads, 1);
}

// A form that notes whether it was freed while it still waited modally.
bool freedWhileModal = false;
class WaitingForm : public forms::Form {
public:
    WaitingForm() : Form("WaitingForm") {}
    ~WaitingForm() override {
        if (Modal()) freedWhileModal = true;
    }
    int answers = 0;
};
WaitingForm& Waiting() { return forms::FormInstance<WaitingForm>(); }

// Its timer ends the wait of the modal form in one of two ways.
class EndingForm : public forms::Form {
public:
    explicit EndingForm(std::function<void()> how) : Form("EndingForm") {
        Timer1.SetInterval(5);
        Timer1.Timer = [this, how] {
            Timer1.SetEnabled(false);
            how();
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
};

TEST_F(DesignValues, AModalFormEndedWhileItWaitsOutlivesItsWait) {
    // Unloaded and referenced again: the same form, loaded again and hidden, its variables kept.
    {
        freedWhileModal = false;
        EndingForm host([] {
            Waiting().answers = 7;
            forms::Unload(Waiting());
            Waiting();
        });
        host.EnsureLoaded();
        WaitingForm* waiting = &Waiting();
        waiting->Show(forms::vbModal);  // no handler runs around this call
        EXPECT_FALSE(freedWhileModal);
        EXPECT_EQ(&Waiting(), waiting);
        EXPECT_TRUE(waiting->Loaded());
        EXPECT_FALSE(waiting->Shown());
        EXPECT_EQ(waiting->answers, 7);
    }
    // End drops every form: the waiting one is freed only once its wait has returned.
    {
        forms::ResetForms();
        freedWhileModal = false;
        forms::SetEndHandler([](int) {});
        EndingForm host([] {
            forms::End(0);
            Waiting();  // builds a fresh instance while the dropped one still waits
        });
        host.EnsureLoaded();
        Waiting().Show(forms::vbModal);
        EXPECT_TRUE(forms::EndRequested());
        forms::DoEvents();  // frees what End dropped
        EXPECT_FALSE(freedWhileModal);
    }
}

// ---- Control arrays -----------------------------------------------------------------------------

class ArrayForm : public forms::Form {
public:
    ArrayForm() : Form("ArrayForm") {
        Cadre1.SetCaption("Cadre");
        for (int i = 1; i <= 2; ++i) {
            Option1(i).SetContainer(&Cadre1);
            Option1(i).SetCaption("choice");
            Option1(i).Move(100, 300 * i, 1500, 255);
            Option1(i).SetFontSize(10);
            Option1(i).SetTag("t");
            Option1(i).SetEnabled(i == 1);
        }
        Option1(1).SetValue(true);
        Option1(2).SetValue(true);  // the last one set stays selected
        List1(0).AddItem("item");
        Timer1(0).SetInterval(5);
        Option1.Click = [this](int Index) { clicks.push_back(Index); };
        Timer1.Timer = [this](int Index) {
            ticks.push_back(Index);
            if (Index == 3) Timer1.Unload(3);  // an element that unloads itself in its own handler
        };
    }
    forms::Frame Cadre1{this, "Cadre1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 1, 2};
    forms::ControlArray<forms::ListBox> List1{this, "List1", 0, 0};
    forms::ControlArray<forms::TimerControl> Timer1{this, "Timer1", 0, 0};
    std::vector<int> clicks, ticks;
};

class Observed : public forms::FormsObserver {
public:
    void ControlCreated(Control& c) override { seen.push_back("created " + c.Name() + std::to_string(c.Index())); }
    void ControlDestroyed(Control& c) override { seen.push_back("destroyed " + c.Name() + std::to_string(c.Index())); }
    std::vector<std::string> seen;
};

TEST_F(DesignValues, AnElementLoadedAtRunTimeCopiesTheLowestAndStartsHidden) {
    ArrayForm f;
    f.Show();
    EXPECT_FALSE(f.Option1(1).Value());
    EXPECT_TRUE(f.Option1(2).Value());

    forms::OptionButton& added = f.Option1.Load(0);  // below the lowest: copies element 1
    forms::OptionButton& high = f.Option1.Load(7);   // copies element 0, now the lowest
    for (forms::OptionButton* e : {&added, &high}) {
        EXPECT_FALSE(e->Visible());
        EXPECT_FALSE(e->Value());  // the group keeps its one selection
        EXPECT_EQ(e->Container(), &f.Cadre1);
        EXPECT_EQ(e->Caption(), "choice");
        EXPECT_EQ(e->Tag(), "t");
        EXPECT_EQ(e->FontSize(), 10);
        EXPECT_TRUE(e->Enabled());
        EXPECT_EQ(e->Left(), 100);
        EXPECT_EQ(e->Top(), 300);
        EXPECT_TRUE(e->LoadedAtRunTime());
    }
    EXPECT_EQ(added.Index(), 0);
    EXPECT_EQ(f.Option1.LBound(), 0);
    EXPECT_EQ(f.List1.Load(1).Items(), (std::vector<std::string>{"item"}));
    EXPECT_TRUE(f.clicks.empty());
    // The new element is a member of its group like the others.
    high.SetValue(true);
    EXPECT_FALSE(f.Option1(2).Value());
    EXPECT_EQ(f.clicks, (std::vector<int>{7}));
    // Loading an element that exists returns it as it is.
    high.SetVisible(true);
    EXPECT_TRUE(f.Option1.Load(7).Visible());
}

TEST_F(DesignValues, OnlyElementsLoadedAtRunTimeUnload) {
    Observed observer;
    forms::SetObserver(&observer);
    ArrayForm f;
    f.Option1.Load(3);  // before the form first loads: a design element
    f.Show();
    f.Option1.Load(4);
    EXPECT_EQ(ErrorOf([&] { f.Option1.Unload(1); }), rt::ErrDesignElementUnload);
    EXPECT_EQ(ErrorOf([&] { f.Option1.Unload(3); }), rt::ErrDesignElementUnload);
    EXPECT_EQ(ErrorOf([&] { f.Option1.Unload(9); }), rt::ErrNoSuchElement);
    EXPECT_EQ(ErrorOf([&] { f.Option1.Unload(4); }), 0);
    EXPECT_FALSE(f.Option1.Exists(4));
    EXPECT_EQ(f.FindControl("Option1", 4), nullptr);
    EXPECT_EQ(ErrorOf([&] { f.Option1(4); }), rt::ErrNoSuchElement);
    f.Option1.Load(5);
    forms::Unload(f);  // takes the run-time elements with it, telling the view nothing more
    EXPECT_TRUE(f.Option1.Exists(3));
    EXPECT_FALSE(f.Option1.Exists(5));
    forms::SetObserver(nullptr);
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"created Option14", "destroyed Option14", "created Option15"}));
}

TEST_F(DesignValues, ATimerElementThatUnloadsItselfInItsHandlerStops) {
    ArrayForm f;
    f.Show();
    f.Timer1.Load(3).SetEnabled(true);  // copies the interval of element 0
    EXPECT_EQ(f.Timer1(3).Interval(), 5);
    for (int i = 0; i < 200 && (f.ticks.size() < 4 || f.Timer1.Exists(3)); ++i) {
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(f.Timer1.Exists(3));
    EXPECT_EQ(std::count(f.ticks.begin(), f.ticks.end(), 3), 1);
    EXPECT_GE(std::count(f.ticks.begin(), f.ticks.end(), 0), 1);
}

// ---- Option groups ------------------------------------------------------------------------------

// Options A and B end up in Frame1, C and D on the form; the constructor runs the given order.
class OptionsForm : public forms::Form {
public:
    explicit OptionsForm(const std::function<void(OptionsForm&)>& design) : Form("OptionsForm") {
        A.Click = [this] { log.push_back("A"); };
        B.Click = [this] { log.push_back("B"); };
        C.Click = [this] { log.push_back("C"); };
        D.Click = [this] { log.push_back("D"); };
        design(*this);
    }
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton A{this, "A"}, B{this, "B"}, C{this, "C"}, D{this, "D"};
    std::vector<std::string> log;
};

TEST_F(DesignValues, OptionGroupsDoNotDependOnTheOrderOfTheDesignStatements) {
    // In each order the design is the same: A selected in Frame1, C on the form.
    struct Case {
        const char* name;
        std::function<void(OptionsForm&)> design;
    };
    const Case cases[] = {
        {"values then containers",
         [](OptionsForm& f) {
             f.A.SetValue(true);
             f.C.SetValue(true);
             f.A.SetContainer(&f.Frame1);
             f.B.SetContainer(&f.Frame1);
         }},
        {"containers then values",
         [](OptionsForm& f) {
             f.A.SetContainer(&f.Frame1);
             f.B.SetContainer(&f.Frame1);
             f.A.SetValue(true);
             f.C.SetValue(true);
         }},
        {"a value moved into a frame that has one",
         [](OptionsForm& f) {
             f.B.SetValue(true);
             f.A.SetContainer(&f.Frame1);
             f.A.SetValue(true);
             f.B.SetContainer(&f.Frame1);
             f.C.SetValue(true);
         }},
        {"the form's option set before and after",
         [](OptionsForm& f) {
             f.D.SetValue(true);
             f.A.SetValue(true);
             f.C.SetValue(true);
             f.B.SetContainer(&f.Frame1);
             f.A.SetContainer(&f.Frame1);
         }},
    };
    for (const Case& c : cases) {
        OptionsForm f(c.design);
        f.EnsureLoaded();
        EXPECT_TRUE(f.A.Value()) << c.name;
        EXPECT_FALSE(f.B.Value()) << c.name;
        EXPECT_TRUE(f.C.Value()) << c.name;
        EXPECT_FALSE(f.D.Value()) << c.name;
        EXPECT_TRUE(f.log.empty()) << c.name;
        // Once loaded, an option clears its own container only, and Unload brings the design back.
        f.D.SetValue(true);
        EXPECT_FALSE(f.C.Value()) << c.name;
        EXPECT_TRUE(f.A.Value()) << c.name;
        EXPECT_EQ(f.log, (std::vector<std::string>{"D"})) << c.name;
        forms::Unload(f);
        EXPECT_TRUE(f.C.Value()) << c.name;
        EXPECT_FALSE(f.D.Value()) << c.name;
    }
}

}  // namespace
