// Form life cycle: load on first reference, activation, modal Show, QueryUnload/Unload and the
// load that follows Unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"

namespace {

std::vector<std::string> journal;

class MainForm : public forms::Form {
public:
    MainForm() : Form("MainForm") {
        // Handlers attached before the design values: still nothing runs while building.
        Text1.Change = [] { journal.push_back("Main.Text1.Change"); };
        Text1.SetText("design");
        Load = [] { journal.push_back("Main.Load"); };
        Activate = [] { journal.push_back("Main.Activate"); };
        Resize = [] { journal.push_back("Main.Resize"); };
        Deactivate = [] { journal.push_back("Main.Deactivate"); };
    }
    forms::TextBox Text1{this, "Text1"};
};

class DialogForm : public forms::Form {
public:
    DialogForm() : Form("DialogForm") {
        Text1.SetText("design");
        Load = [] { journal.push_back("Dialog.Load"); };
        Activate = [] { journal.push_back("Dialog.Activate"); };
        QueryUnload = [this](int& Cancel, int UnloadMode) {
            journal.push_back("Dialog.QueryUnload " + std::to_string(UnloadMode));
            if (refuse) Cancel = 1;
        };
        Unload = [](int&) { journal.push_back("Dialog.Unload"); };
        OK.Click = [this] {
            journal.push_back("Dialog.OK.Click");
            Hide();
        };
    }
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton OK{this, "OK"};
    bool refuse = false;
};

MainForm& Main() { return forms::FormInstance<MainForm>(); }
DialogForm& Dialog() { return forms::FormInstance<DialogForm>(); }

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        forms::ResetForms();
        journal.clear();
    }
    void TearDown() override { forms::ResetForms(); }
};

TEST_F(Lifecycle, FirstReferenceLoadsShowActivatesAndReturnActivatesAgain) {
    Main().Text1.SetText("x");  // the reference loads the form, then the text changes
    Main().Show();
    Dialog().Show();
    Dialog().Hide();  // back to the main form: Activate again
    Main().Show();    // already shown and active: nothing
    EXPECT_EQ(journal, (std::vector<std::string>{"Main.Load", "Main.Text1.Change", "Main.Resize", "Main.Activate",
                                                 "Dialog.Load", "Main.Deactivate", "Dialog.Activate",
                                                 "Main.Activate"}));
    EXPECT_EQ(forms::ActiveForm(), &Main());
}

// A form brought back to the front stays in the same showing; only hidden and shown again, by
// whatever hid it, does it count a new one.
TEST_F(Lifecycle, ShowCountGrowsOnlyWhenAHiddenFormIsShownAgain) {
    const long long start = Main().ShowCount();
    Main().Show();
    EXPECT_EQ(Main().ShowCount(), start + 1);
    Dialog().Show();
    forms::SetActiveForm(&Main());
    Main().Show();
    EXPECT_EQ(Main().ShowCount(), start + 1);
    Main().SetVisible(false);
    Main().SetVisible(true);
    EXPECT_EQ(Main().ShowCount(), start + 2);
    Main().Hide();
    Main().UnloadForm();
    Main().Show();
    EXPECT_EQ(Main().ShowCount(), start + 3);
}

TEST_F(Lifecycle, UnloadAsksFirstAndTheNextReferenceLoadsTheDesignValues) {
    Dialog().Text1.SetText("edited");
    Dialog().Show();
    Dialog().refuse = true;
    EXPECT_FALSE(forms::Unload(Dialog()));
    EXPECT_TRUE(Dialog().Loaded());
    Dialog().refuse = false;
    journal.clear();
    DialogForm* before = &Dialog();
    EXPECT_TRUE(forms::Unload(Dialog(), forms::vbFormControlMenu));
    EXPECT_EQ(journal, (std::vector<std::string>{"Dialog.QueryUnload 0", "Dialog.Unload"}));
    EXPECT_FALSE(before->Loaded());
    EXPECT_EQ(Dialog().Text1.Text(), "design");  // design values again
    EXPECT_TRUE(Dialog().Loaded());
    EXPECT_FALSE(Dialog().Shown());
    EXPECT_EQ(journal.back(), "Dialog.Load");
}

TEST_F(Lifecycle, AFormUnloadingItselfInItsHandlerLoadsAgainWhenReferenced) {
    Dialog().Show();
    Dialog().Text1.SetText("edited");
    std::string afterUnload;
    Dialog().OK.Click = [&] {
        forms::Unload(Dialog());
        afterUnload = Dialog().Text1.Text();  // the reference loads the form again
        Dialog().Text1.SetText("reloaded");
    };
    Dialog().OK.RaiseClick();
    EXPECT_EQ(afterUnload, "design");
    EXPECT_EQ(Dialog().Text1.Text(), "reloaded");
    EXPECT_TRUE(Dialog().Loaded());
    EXPECT_FALSE(Dialog().Shown());
    Dialog().OK.Click = nullptr;
}

TEST_F(Lifecycle, ModalShowWaitsUntilTheFormIsHidden) {
    Main().Show();
    forms::SetModalHandler([](forms::Form& f) {
        journal.push_back("modal " + f.Name());
        Dialog().OK.RaiseClick();  // the user's answer
    });
    journal.clear();
    Dialog().Show(forms::vbModal);
    journal.push_back("after Show");
    EXPECT_EQ(journal, (std::vector<std::string>{"Dialog.Load", "Main.Deactivate", "Dialog.Activate",
                                                 "modal DialogForm", "Dialog.OK.Click", "Main.Activate",
                                                 "after Show"}));
}

TEST_F(Lifecycle, ModalShowThatNothingCanAnswerRaisesInsteadOfBlocking) {
    try {
        Dialog().Show(forms::vbModal);
        FAIL() << "a modal form with nobody to answer returned";
    } catch (const rt::RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("DialogForm"), std::string::npos);
    }
}

TEST_F(Lifecycle, EndUnloadsEverythingWithoutHandlers) {
    int code = -1;
    forms::SetEndHandler([&](int c) { code = c; });
    Main().Show();
    Dialog().Show();
    journal.clear();
    forms::End(3);
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(forms::LoadedForms().empty());
}

TEST_F(Lifecycle, FocusMovesWithValidateLostAndGotFocus) {
    auto& d = Dialog();
    d.Show();
    std::vector<std::string> seen;
    bool cancel = true;
    d.Text1.Validate = [&](bool& Cancel) { seen.push_back("Text1.Validate"); Cancel = cancel; };
    d.Text1.LostFocus = [&] { seen.push_back("Text1.LostFocus"); };
    d.OK.GotFocus = [&] { seen.push_back("OK.GotFocus"); };
    d.Text1.SetFocus();
    d.OK.SetFocus();  // refused by Validate
    EXPECT_EQ(d.ActiveControl(), &d.Text1);
    cancel = false;
    d.OK.SetFocus();
    EXPECT_EQ(d.ActiveControl(), &d.OK);
    EXPECT_EQ(seen, (std::vector<std::string>{"Text1.Validate", "Text1.Validate", "Text1.LostFocus", "OK.GotFocus"}));
    d.Text1.Validate = nullptr;
}

TEST_F(Lifecycle, TheControlGainingTheFocusAloneDecidesWhetherTheOtherValidates) {
    struct Case {
        bool losingCauses, gainingCauses, validates;
    };
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        auto& d = Dialog();
        d.Show();
        int validations = 0;
        d.Text1.Validate = [&](bool& Cancel) {
            ++validations;
            Cancel = true;
        };
        d.Text1.SetCausesValidation(c.losingCauses);
        d.OK.SetCausesValidation(c.gainingCauses);
        d.Text1.SetFocus();
        d.OK.SetFocus();
        EXPECT_EQ(validations, c.validates ? 1 : 0) << c.losingCauses << c.gainingCauses;
        // A cancelled validation keeps the focus where it was.
        EXPECT_EQ(d.ActiveControl(), c.validates ? static_cast<forms::Control*>(&d.Text1) : &d.OK)
            << c.losingCauses << c.gainingCauses;
        d.Text1.Validate = nullptr;
        forms::Unload(d);
    }
}

}  // namespace

namespace {

class HiddenByDesign : public forms::Form {
public:
    HiddenByDesign() : Form("HiddenByDesign") {
        SetVisible(false);  // a design value: must not load the form before its handlers exist
        Load = [this] { ++loads; };
    }
    int loads = 0;
};

TEST_F(Lifecycle, VisibleFalseInTheConstructorDoesNotLoadTheForm) {
    auto& f = forms::FormInstance<HiddenByDesign>();
    EXPECT_EQ(f.loads, 1);
    EXPECT_FALSE(f.Shown());
}

// Asking whether the instance is loaded never loads it.
TEST_F(Lifecycle, TheLoadedInstanceIsAskedForWithoutLoadingIt) {
    EXPECT_EQ(forms::LoadedFormInstance<HiddenByDesign>(), nullptr);
    EXPECT_TRUE(forms::LoadedForms().empty());
    auto& f = forms::FormInstance<HiddenByDesign>();
    EXPECT_EQ(forms::LoadedFormInstance<HiddenByDesign>(), &f);
    forms::Unload(f);
    EXPECT_EQ(forms::LoadedFormInstance<HiddenByDesign>(), nullptr);
    EXPECT_EQ(f.loads, 1);
    (void)forms::FormInstance<HiddenByDesign>();
    EXPECT_EQ(f.loads, 2);
    forms::ResetForms();
    EXPECT_EQ(forms::LoadedFormInstance<HiddenByDesign>(), nullptr);
}

}  // namespace

namespace {

// What a view sees of an element loaded into an array at run time.
class ElementObserver : public forms::FormsObserver {
public:
    void ControlCreated(forms::Control& c) override {
        auto* box = dynamic_cast<forms::ListBox*>(&c);
        seen.push_back(std::string(box ? "ListBox" : "not yet a ListBox") + " " + std::to_string(c.Index()) + " " +
                       std::to_string(box ? box->ListCount() : -1));
    }
    std::vector<std::string> seen;
};

class ArrayForm : public forms::Form {
public:
    ArrayForm() : Form("ArrayForm") {}
    forms::ControlArray<forms::ListBox> List1{this, "List1", 0, 0};
};

TEST_F(Lifecycle, AnElementLoadedAtRunTimeIsAnnouncedWhole) {
    ElementObserver observer;
    forms::SetObserver(&observer);
    {
        ArrayForm f;
        f.List1.Load(2);  // not loaded yet: a design element, announced with the form
        f.Show();
        f.List1.Load(3);
        f.List1.Load(3);  // already there: nothing new
        f.List1(3).AddItem("a");
    }
    forms::SetObserver(nullptr);
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"ListBox 3 0"}));
}

}  // namespace
