// The toolkit's event rules on the form model, with no window and no Qt event loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"

namespace {

using forms::CheckBox;
using forms::ComboBox;
using forms::ControlArray;
using forms::Frame;
using forms::HScrollBar;
using forms::Label;
using forms::ListBox;
using forms::OptionButton;
using forms::TextBox;

// A form with one of each control that has a value rule; every handler writes to a log.
class RulesForm : public forms::Form {
public:
    // Sets the design values first, then attaches a logging handler to each control, and calls
    // EnsureLoaded last, so every test starts from a loaded form whose later changes count as
    // run-time changes.
    RulesForm() : Form("RulesForm") {
        Text1.SetText("design");
        Check1.SetValue(1);
        // Option1 sits on the form and Option3 in Frame1, so both stay selected at once: each
        // container keeps its own selection.
        Option1.SetValue(true);
        Option2.SetContainer(&Frame1);
        Option3.SetContainer(&Frame1);
        Option3.SetValue(true);
        List1.AddItem("a");
        List1.AddItem("b");
        Combo1.AddItem("x");
        Combo1.AddItem("y");
        Combo2.SetStyle(2);
        Combo2.AddItem("x");
        Combo2.AddItem("y");
        HScroll1.SetMin(0);
        HScroll1.SetMax(100);
        // Each call returns a closure that holds its own copy of the name, so every handler
        // appends exactly the label it was built with.
        auto logged = [this](std::string what) { return [this, what] { log.push_back(what); }; };
        Text1.Change = logged("Text1.Change");
        Label1.Change = logged("Label1.Change");
        Check1.Click = logged("Check1.Click");
        Option1.Click = logged("Option1.Click");
        Option2.Click = logged("Option2.Click");
        Option3.Click = logged("Option3.Click");
        Option4.Click = logged("Option4.Click");
        List1.Click = logged("List1.Click");
        Combo1.Click = logged("Combo1.Click");
        Combo1.Change = logged("Combo1.Change");
        Combo2.Click = logged("Combo2.Click");
        Combo2.Change = logged("Combo2.Change");
        HScroll1.Change = logged("HScroll1.Change");
        // The array shares one handler, which gets the element's index, so the log tells which
        // element ran it.
        Coche2.Click = [this](int Index) { log.push_back("Coche2.Click(" + std::to_string(Index) + ")"); };
        EnsureLoaded();
    }
    TextBox Text1{this, "Text1"};
    Label Label1{this, "Label1"};
    CheckBox Check1{this, "Check1"};
    OptionButton Option1{this, "Option1"};
    // Option4 has no container set, so it shares the form's group with Option1.
    OptionButton Option4{this, "Option4"};
    Frame Frame1{this, "Frame1"};
    OptionButton Option2{this, "Option2"};
    OptionButton Option3{this, "Option3"};
    ListBox List1{this, "List1"};
    ComboBox Combo1{this, "Combo1"};
    ComboBox Combo2{this, "Combo2"};  // a drop-down list
    HScrollBar HScroll1{this, "HScroll1"};
    // Elements 0 to 12 exist; asking for 13 raises 340.
    ControlArray<CheckBox> Coche2{this, "Coche2", 0, 12};
    std::vector<std::string> log;
};

// The name becomes the test's suffix, act runs on a fresh form, and expectedLog must match the log
// exactly, in order.
struct RuleCase {
    const char* name;
    std::function<void(RulesForm&)> act;
    std::vector<std::string> expectedLog;
};

class EventRules : public ::testing::TestWithParam<RuleCase> {};

// The log is cleared after construction, so only handlers run by act are compared.
TEST_P(EventRules, RunExactlyTheHandlersTheToolkitRan) {
    RulesForm f;
    f.log.clear();
    GetParam().act(f);
    EXPECT_EQ(f.log, GetParam().expectedLog);
}

// For example, the clamp case sets Value 80 (one Change) and then Max 50, which pulls Value down
// to 50 (a second Change); -5 clamps to Min 0, the value the bar already has, so nothing runs.
const RuleCase kCases[] = {
    {"TextChangeRunsChange", [](RulesForm& f) { f.Text1.SetText("new"); }, {"Text1.Change"}},
    {"SameTextRunsNothing", [](RulesForm& f) { f.Text1.SetText("design"); }, {}},
    {"PrependedTextRunsChange", [](RulesForm& f) { f.Text1.PrependText("new "); }, {"Text1.Change"}},
    {"EmptyPrependRunsNothing", [](RulesForm& f) { f.Text1.PrependText(""); }, {}},
    {"LabelCaptionRunsChange", [](RulesForm& f) { f.Label1.SetCaption("x"); }, {"Label1.Change"}},
    {"CheckValueRunsClick", [](RulesForm& f) { f.Check1.SetValue(0); }, {"Check1.Click"}},
    {"CheckGreyedRunsClick", [](RulesForm& f) { f.Check1.SetValue(2); }, {"Check1.Click"}},
    {"SameCheckValueRunsNothing", [](RulesForm& f) { f.Check1.SetValue(1); }, {}},
    {"OptionTrueRunsClickOnlyOnIt", [](RulesForm& f) { f.Option4.SetValue(true); }, {"Option4.Click"}},
    {"OptionAlreadyTrueRunsNothing", [](RulesForm& f) { f.Option1.SetValue(true); }, {}},
    {"OptionFalseRunsNothing", [](RulesForm& f) { f.Option1.SetValue(false); }, {}},
    {"ListIndexRunsClick", [](RulesForm& f) { f.List1.SetListIndex(1); }, {"List1.Click"}},
    {"ListIndexMinusOneRunsClick", [](RulesForm& f) { f.List1.SetListIndex(1); f.List1.SetListIndex(-1); },
     {"List1.Click", "List1.Click"}},
    {"SameListIndexRunsNothing", [](RulesForm& f) { f.List1.SetListIndex(-1); }, {}},
    {"ComboListIndexRunsClickNotChange", [](RulesForm& f) { f.Combo1.SetListIndex(0); }, {"Combo1.Click"}},
    {"ComboTextRunsChangeNotClick", [](RulesForm& f) { f.Combo1.SetText("y"); }, {"Combo1.Change"}},
    {"DropDownListTextSelectsItsItem", [](RulesForm& f) { f.Combo2.SetText("y"); }, {"Combo2.Click"}},
    {"DropDownListSameItemRunsNothing", [](RulesForm& f) { f.Combo2.SetListIndex(1); f.log.clear(); f.Combo2.SetText("y"); },
     {}},
    {"ScrollValueRunsChange", [](RulesForm& f) { f.HScroll1.SetValue(40); }, {"HScroll1.Change"}},
    {"ScrollClampedToSameRunsNothing", [](RulesForm& f) { f.HScroll1.SetValue(-5); }, {}},
    {"ScrollMaxBelowValueClampsAndRunsChange",
     [](RulesForm& f) { f.HScroll1.SetValue(80); f.HScroll1.SetMax(50); }, {"HScroll1.Change", "HScroll1.Change"}},
    {"ArrayElementRunsIndexedHandler", [](RulesForm& f) { f.Coche2(7).SetValue(1); }, {"Coche2.Click(7)"}},
    {"ClearingAListRunsNothing", [](RulesForm& f) { f.List1.SetListIndex(0); f.log.clear(); f.List1.Clear(); }, {}},
};

// gtest takes each case's name as the parameter suffix, so names must use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Model, EventRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Option4 clears Option1, its sibling on the form, but not Option3 in Frame1; Option2 then clears
// Option3 but leaves Option4.
TEST(EventRules, OptionClearsOnlyItsOwnContainer) {
    RulesForm f;
    ASSERT_TRUE(f.Option1.Value());
    ASSERT_TRUE(f.Option3.Value());
    f.log.clear();
    f.Option4.SetValue(true);  // on the form, with Option1
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_TRUE(f.Option3.Value());  // in Frame1: untouched
    f.Option2.SetValue(true);
    EXPECT_FALSE(f.Option3.Value());
    EXPECT_TRUE(f.Option4.Value());
    EXPECT_EQ(f.log, (std::vector<std::string>{"Option4.Click", "Option2.Click"}));
}

TEST(EventRules, OptionClickSeesTheSiblingsAlreadyCleared) {
    RulesForm f;
    bool option1DuringClick = true;
    // Reads Option1 inside the Click, which shows that siblings are cleared before Click runs.
    f.Option4.Click = [&] { option1DuringClick = f.Option1.Value(); };
    f.Option4.SetValue(true);
    EXPECT_FALSE(option1DuringClick);
}

// SetValue(0) runs Click, whose SetText("0") runs Change at once; Change sets 2, which nests a
// second Click whose SetText("2") runs Change again; "2" is not "0", so it stops, and the two
// Clicks end innermost first.
TEST(EventRules, HandlersReEnterAtOnce) {
    RulesForm f;
    // A handler that changes another control runs that control's handler before going on.
    f.Check1.Click = [&] {
        f.log.push_back("Check1.Click begin");
        f.Text1.SetText(std::to_string(f.Check1.Value()));
        f.log.push_back("Check1.Click end");
    };
    f.Text1.Change = [&] {
        f.log.push_back("Text1.Change " + f.Text1.Text());
        if (f.Text1.Text() == "0") f.Check1.SetValue(2);  // changes back: a second, nested Click
    };
    f.log.clear();
    f.Check1.SetValue(0);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Check1.Click begin", "Text1.Change 0", "Check1.Click begin",
                                               "Text1.Change 2", "Check1.Click end", "Check1.Click end"}));
    EXPECT_EQ(f.Check1.Value(), 2);
}

TEST(EventRules, TagMarkerSuppressesAReaction) {
    // The program's own guard: a Tag marker set while code fills a control.
    RulesForm f;
    int reactions = 0;
    f.HScroll1.Change = [&] {
        if (f.HScroll1.Tag() == "ne pas faire Change") return;
        ++reactions;
    };
    // The first SetValue still runs Change, but the handler returns early on the marker; only the
    // second call counts.
    f.HScroll1.SetTag("ne pas faire Change");
    f.HScroll1.SetValue(10);
    f.HScroll1.SetTag("");
    f.HScroll1.SetValue(11);
    EXPECT_EQ(reactions, 1);
}

TEST(EventRules, ScrollBarClampsBothWays) {
    RulesForm f;
    f.HScroll1.SetValue(500);
    EXPECT_EQ(f.HScroll1.Value(), 100);
    f.HScroll1.SetValue(-500);
    EXPECT_EQ(f.HScroll1.Value(), 0);
    // A bar that counts down (Min above Max) keeps its value between the two.
    f.HScroll1.SetMin(10);
    f.HScroll1.SetMax(-10);
    f.HScroll1.SetValue(20);
    EXPECT_EQ(f.HScroll1.Value(), 10);
}

TEST(EventRules, InvalidValuesRaiseTheToolkitsErrors) {
    RulesForm f;
    // Returns the error's number, or 0 when act raises nothing.
    auto number = [](const std::function<void()>& act) {
        try {
            act();
        } catch (const rt::RuntimeError& e) {
            return e.Number();
        }
        return 0;
    };
    // Raises 380 for a check value above 2 and for a list index or removal past the last item.
    EXPECT_EQ(number([&] { f.Check1.SetValue(3); }), 380);
    EXPECT_EQ(number([&] { f.List1.SetListIndex(2); }), 380);
    EXPECT_EQ(number([&] { f.List1.RemoveItem(5); }), 380);
    EXPECT_EQ(number([&] { f.Coche2(13); }), 340);
    // A drop-down list refuses a text that is none of its items, and keeps its own.
    f.Combo2.SetListIndex(0);
    f.log.clear();
    // The match is exact: a different case ("X") or a trailing space ("x ") is refused with 383,
    // and neither the text, the index nor any handler changes.
    for (const char* text : {"typed", "", "X", "x "}) {
        EXPECT_EQ(number([&] { f.Combo2.SetText(text); }), 383) << text;
        EXPECT_EQ(f.Combo2.Text(), "x");
        EXPECT_EQ(f.Combo2.ListIndex(), 0);
    }
    EXPECT_TRUE(f.log.empty());
}

TEST(Lists, ItemsSelectionAndSortedInsertion) {
    RulesForm f;
    f.List1.SetListIndex(1);  // "b"
    // Inserting at position 0 shifts every item down one, so the selection follows "b" from index
    // 1 to 2.
    f.List1.AddItem("first", 0);
    EXPECT_EQ(f.List1.ListIndex(), 2);  // still on "b"
    EXPECT_EQ(f.List1.SelectedText(), "b");
    // Removing the selected item leaves nothing selected, so ListIndex becomes -1, and List past
    // the end returns an empty string, not an error.
    f.List1.RemoveItem(2);
    EXPECT_EQ(f.List1.ListIndex(), -1);
    EXPECT_EQ(f.List1.List(99), "");
    ListBox& sorted = f.List1;
    sorted.Clear();
    // Sorted order ignores case ("earth" before "Jupiter"), and NewIndex gives the position of the
    // last item added, "Jupiter" at 1.
    sorted.SetSorted(true);
    for (const char* s : {"Mars", "earth", "Venus", "Jupiter"}) sorted.AddItem(s);
    EXPECT_EQ(sorted.Items(), (std::vector<std::string>{"earth", "Jupiter", "Mars", "Venus"}));
    EXPECT_EQ(sorted.NewIndex(), 1);
    // A combo box's text follows its selection and selects the item it names.
    f.Combo1.SetListIndex(1);
    EXPECT_EQ(f.Combo1.Text(), "y");
    // Setting a text that names an item selects that item; a text that names none leaves the index
    // at -1.
    f.Combo1.SetText("x");
    EXPECT_EQ(f.Combo1.ListIndex(), 0);
    f.Combo1.SetText("typed");
    EXPECT_EQ(f.Combo1.ListIndex(), -1);
}

}  // namespace
