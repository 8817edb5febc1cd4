/*
 * Implements the property setters and events of a form's controls: text boxes, labels, buttons,
 * lists, scroll bars, pictures, menus, lines, shapes, drive, folder and file lists, timers, image
 * lists and toolbars. Setters check ranges where one applies and raise a runtime error through
 * rt::Raise, return early when nothing changes, store the value, call Notify with a Prop tag and
 * then may raise the control's event. The handlers invoked directly here run only when the control
 * is Live and always inside a HandlerScope. The list controls share ListControl's parallel items_
 * and itemData_ vectors with listIndex_ and newIndex_, which AddItem, RemoveItem, Clear and
 * ReplaceItems keep in step. Folder and file lists fill themselves from std::filesystem when built
 * and whenever their path or pattern changes.
 */
#include "platform/forms/Controls.h"

#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/forms/CanvasSide.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"

namespace forms {

namespace {
// Marked noreturn, so each setter that calls it on a bad argument never reaches the assignment
// after it.
[[noreturn]] void InvalidValue() { rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value"); }
}  // namespace

// The index comes before the array name: for name "Text1" and index 3 the message reads "Control
// array element '3' doesn't exist (Text1)".
void RaiseNoSuchElement(const std::string& name, int index) {
    rt::Raise(rt::ErrNoSuchElement,
              "Control array element '" + std::to_string(index) + "' doesn't exist (" + name + ")");
}

// For name "Cmd" and index 0 the message ends "(Cmd(0))".
void RaiseDesignElementUnload(const std::string& name, int index) {
    rt::Raise(rt::ErrDesignElementUnload,
              "Can't unload controls created at design time (" + name + "(" + std::to_string(index) + "))");
}

// Runs for each new element of a control array; lowest, when given, is the element whose
// properties it copies. If the form has not yet recorded its design, the element counts as a
// design element and is left as it is.
void ControlArrayBase::ElementCreated(Control& element, const Control* lowest) {
    if (!element.Parent().DesignRecorded()) return;  // a design element: the form never loaded yet
    element.loadedAtRunTime_ = true;
    if (lowest) {
        element.CopyPropertiesFrom(*lowest);
        // Runs after the copy, so a subclass can undo copied state that must not carry over, as
        // OptionButton does with its value.
        element.CopiedAsNewElement();
    }
    // A loaded element starts hidden, whatever the state of the element it was copied from.
    element.visible_ = false;
    AnnounceLoadedElement(element);
}

// ---- TextBox -------------------------------------------------------------------------------

TextBox::TextBox(Form* owner, std::string name) : Control(owner, Kind::TextBox, std::move(name)) {
    KeepProperties<TextBoxProperties>(*this);
    SetBorderStyle(1);  // fixed single; 0 is the borderless box
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
    Move(0, 0, 1215, 285);
}

// Equal text neither notifies nor raises Change. The caret is clamped to the new length and the
// selection collapsed: "hello" with selStart_ 5, set to "hi", leaves selStart_ 2 and selLength_ 0.
void TextBox::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    selStart_ = std::min<int>(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
    Notify(Prop::Text);
    RaiseChange();
}

// Inserts at the front and records the inserted length in prepended_ for the TextPrepended
// notification; "ab" before "xyz" gives "abxyz" with prepended_ 2. selStart_ keeps its number
// rather than moving with the text. An empty head changes nothing and raises no Change.
void TextBox::PrependText(const std::string& head) {
    if (head.empty()) return;
    text_.insert(0, head);
    selStart_ = std::min<int>(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
    prepended_ = head.size();
    Notify(Prop::TextPrepended);
    RaiseChange();
}

void TextBox::SetMultiLine(bool on) { if (on != multiLine_) { multiLine_ = on; Notify(Prop::Style); } }
void TextBox::SetLocked(bool on) { if (on != locked_) { locked_ = on; Notify(Prop::Locked); } }
// Only 0 to 3 are accepted; like Multiline, a change is reported as Prop::Style.
void TextBox::SetScrollBars(int bars) {
    if (bars < 0 || bars > 3) InvalidValue();
    if (bars != scrollBars_) { scrollBars_ = bars; Notify(Prop::Style); }
}
void TextBox::SetAlignment(int a) {
    if (a < 0 || a > 2) InvalidValue();
    if (a != alignment_) { alignment_ = a; Notify(Prop::Style); }
}
void TextBox::SetMaxLength(int n) {
    if (n < 0) InvalidValue();
    if (n != maxLength_) { maxLength_ = n; Notify(Prop::Style); }
}
// Negative positions raise; positions past the end clamp to it (length 4, pos 10 gives 4). The
// selection collapses, and no notification is sent.
void TextBox::SetSelStart(int pos) {
    if (pos < 0) InvalidValue();
    selStart_ = std::min<int>(pos, static_cast<int>(text_.size()));
    selLength_ = 0;
}
// Clamped to the characters after the caret: with length 5 and selStart_ 3, a request of 10 gives
// 2. No notification is sent.
void TextBox::SetSelLength(int len) {
    if (len < 0) InvalidValue();
    selLength_ = std::min<int>(len, static_cast<int>(text_.size()) - selStart_);
}

// ---- Label ---------------------------------------------------------------------------------

Label::Label(Form* owner, std::string name) : Control(owner, Kind::Label, std::move(name)) {
    KeepProperties<LabelProperties>(*this);
}

// A caption shares text_, Prop::Text and the Change event with the text box path.
void Label::SetCaption(const std::string& caption) {
    if (caption == text_) return;
    text_ = caption;
    Notify(Prop::Text);
    RaiseChange();
}
void Label::SetAlignment(int a) {
    if (a < 0 || a > 2) InvalidValue();
    if (a != alignment_) { alignment_ = a; Notify(Prop::Style); }
}
void Label::SetWordWrap(bool on) { if (on != wordWrap_) { wordWrap_ = on; Notify(Prop::Style); } }
// BackStyle takes any value; only Alignment is range-checked.
void Label::SetBackStyle(int style) { if (style != backStyle_) { backStyle_ = style; Notify(Prop::Style); } }

// ---- CheckBox, OptionButton, CommandButton, Frame --------------------------------------------

CheckBox::CheckBox(Form* owner, std::string name) : Control(owner, Kind::CheckBox, std::move(name)) {
    KeepProperties<CheckBoxProperties>(*this);
}

// Values 0 to 2 are accepted; Click follows Notify and only on a real change.
void CheckBox::SetValue(int value) {
    if (value < 0 || value > 2) InvalidValue();
    if (value == value_) return;
    value_ = value;
    Notify(Prop::Value);
    RaiseClick();
}

OptionButton::OptionButton(Form* owner, std::string name) : Control(owner, Kind::OptionButton, std::move(name)) {
    KeepProperties<OptionButtonProperties>(*this);
}

// Every true assignment, even a repeated one, stamps selectedAt_ from the form's pre-incremented
// optionSelections_ counter, before the early return on an unchanged value.
void OptionButton::SetValue(bool value) {
    if (value) selectedAt_ = ++owner_->optionSelections_;
    if (value == value_) return;
    value_ = value;
    Notify(Prop::Value);
    if (!value) return;
    // Design values are settled when the form first loads (Form::KeepDesign), so that the order
    // of the constructor's Value and container statements does not matter.
    if (!owner_->DesignRecorded()) return;
    // The siblings are cleared before Click, so that the handler sees the group as it now is.
    Control* box = Container();
    // Siblings are the form's other option buttons with the same Container; buttons in other
    // containers keep their value.
    for (Control* c : owner_->Controls()) {
        if (c == this || c->GetKind() != Kind::OptionButton || c->Container() != box) continue;
        // ClearSilently notifies the view but raises no Click for the sibling.
        static_cast<OptionButton*>(c)->ClearSilently();
    }
    // Click is raised only when the value turns true after the design is recorded.
    RaiseClick();
}

// A new element of an option array never takes the selection from the lowest one.
void OptionButton::CopiedAsNewElement() { value_ = false; }

void OptionButton::ClearSilently() {
    if (!value_) return;
    value_ = false;
    Notify(Prop::Value);
}

CommandButton::CommandButton(Form* owner, std::string name) : Control(owner, Kind::CommandButton, std::move(name)) {
    KeepProperties<CommandButtonProperties>(*this);
}

// Nothing is stored: true raises Click, false does nothing.
void CommandButton::SetValue(bool value) {
    if (value) RaiseClick();
}
void CommandButton::SetDefault(bool on) { if (on != default_) { default_ = on; Notify(Prop::Style); } }

Frame::Frame(Form* owner, std::string name) : Control(owner, Kind::Frame, std::move(name)) {}

// ---- PictureBox, Image -------------------------------------------------------------------------

PictureBox::PictureBox(Form* owner, std::string name) : Control(owner, Kind::PictureBox, std::move(name)) {
    // A picture box keeps both the shared canvas properties and its own.
    KeepProperties<CanvasProperties>(*this);
    KeepProperties<PictureBoxProperties>(*this);
    Move(0, 0, 1215, 1215);
    SetBorderStyle(1);
    FitImage();
}

// resized is taken before the base Move changes Width and Height; a pure move skips FitImage and
// the Resize handler, which runs only when set and Live.
void PictureBox::Move(double left, double top, double width, double height) {
    const bool resized = width != Width() || height != Height();
    Control::Move(left, top, width, height);
    if (!resized) return;
    FitImage();
    if (Resize && Live()) {
        HandlerScope s;
        Resize();
    }
}

// The border changes the client area, so the canvas is refitted after it.
void PictureBox::SetBorderStyle(int style) {
    Control::SetBorderStyle(style);
    FitImage();
}

// The client area lies inside the border (one pixel for the flat border, two for 3D).
QSize PictureBox::CanvasPixelSize() const {
    // Any non-zero style counts as a 2-pixel border on each side, so CanvasSide gets 4 to
    // subtract: style 1 gives CanvasSide(Width(), 4).
    const int border = BorderStyle() == 0 ? 0 : 2;
    return QSize(CanvasSide(Width(), 2 * border), CanvasSide(Height(), 2 * border));
}

// Cls runs after the new picture is stored and before the view is notified.
void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    Cls();
    Notify(Prop::Picture);
}

// Notifies first, then raises Paint when a handler is set and the box is Live.
void PictureBox::Refresh() {
    Notify(Prop::Picture);
    if (Paint && Live()) {
        HandlerScope s;
        Paint();
    }
}

Image::Image(Form* owner, std::string name) : Control(owner, Kind::Image, std::move(name)) {
    KeepProperties<ImageProperties>(*this);
}

// Unlike PictureBox, no canvas is cleared here.
void Image::SetPicture(const QImage& picture) {
    picture_ = picture;
    Notify(Prop::Picture);
}
void Image::SetStretch(bool on) { if (on != stretch_) { stretch_ = on; Notify(Prop::Style); } }

// ---- Lists -----------------------------------------------------------------------------------

ListControl::ListControl(Form* owner, Kind kind, std::string name) : Control(owner, kind, std::move(name)) {
    KeepProperties<ListControlProperties>(*this);
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
}

// Out-of-range indices give an empty string instead of raising, unlike ItemData.
std::string ListControl::List(int i) const {
    if (i < 0 || i >= ListCount()) return {};
    return items_[static_cast<size_t>(i)];
}

// Writing at or past the end appends through AddItem with index -1, so a sorted list puts it in
// order: with 3 items, SetList(7, "x") does not make item 7. For a combo box, rewriting the
// selected item also updates its text without Change.
void ListControl::SetList(int i, const std::string& text) {
    if (i < 0) InvalidValue();
    if (i >= ListCount()) {  // writing past the end adds the item
        AddItem(text);
        return;
    }
    if (items_[static_cast<size_t>(i)] == text) return;
    items_[static_cast<size_t>(i)] = text;
    Notify(Prop::List);
    if (i == listIndex_ && GetKind() == Kind::ComboBox) SetTextSilently(text);
}

// The range is -1 (no selection) to ListCount() - 1; Click is raised only on a change.
void ListControl::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) InvalidValue();
    if (index == listIndex_) return;
    listIndex_ = index;
    Notify(Prop::ListIndex);
    RaiseClick();
}

// No range check and no Click: for callers that move the selection themselves.
void ListControl::SetListIndexSilently(int index) {
    if (index == listIndex_) return;
    listIndex_ = index;
    Notify(Prop::ListIndex);
}

// An explicit index inserts there; -1 on a sorted list scans for the first item whose lower-cased
// text is greater, so equal items land after the existing ones; otherwise it appends. With "apple"
// and "Cherry", "banana" goes to 1.
void ListControl::AddItem(const std::string& text, int index) {
    if (index < -1 || index > ListCount()) InvalidValue();
    size_t at;
    if (index >= 0) {
        at = static_cast<size_t>(index);
    } else if (sorted_) {
        // Case-insensitive order, as the toolkit sorted.
        auto lower = [](std::string s) {
            for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            return s;
        };
        const std::string key = lower(text);
        at = 0;
        while (at < items_.size() && lower(items_[at]) <= key) ++at;
    } else {
        at = items_.size();
    }
    items_.insert(items_.begin() + static_cast<long>(at), text);
    // A zero entry keeps itemData_ parallel to items_.
    itemData_.insert(itemData_.begin() + static_cast<long>(at), 0);
    newIndex_ = static_cast<int>(at);
    // A selection at or after the insertion point moves with its item: listIndex_ 2 with an insert
    // at 1 becomes 3.
    if (listIndex_ >= static_cast<int>(at)) ++listIndex_;
    Notify(Prop::List);
}

// Removing the selected item clears the selection; a later selection moves down by one. No Click
// is raised.
void ListControl::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) InvalidValue();
    items_.erase(items_.begin() + index);
    itemData_.erase(itemData_.begin() + index);
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    newIndex_ = -1;
    Notify(Prop::List);
}

void ListControl::Clear() {
    // An already empty list with no selection sends no notification.
    if (items_.empty() && listIndex_ == -1) return;
    items_.clear();
    itemData_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
    Notify(Prop::List);
    // A combo box's text is cleared too, without Change.
    if (GetKind() == Kind::ComboBox && Text().size()) SetTextSilently("");
}

// Raises on a bad index, unlike List, which returns an empty string.
long ListControl::ItemData(int i) const {
    if (i < 0 || i >= ListCount()) InvalidValue();
    return itemData_[static_cast<size_t>(i)];
}

void ListControl::SetItemData(int i, long data) {
    if (i < 0 || i >= ListCount()) InvalidValue();
    itemData_[static_cast<size_t>(i)] = data;
}

// Replaces the whole list, zeroes every ItemData and clears the selection without Click; the
// drive, folder and file lists fill themselves this way.
void ListControl::ReplaceItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemData_.assign(items_.size(), 0);
    listIndex_ = -1;
    newIndex_ = -1;
    Notify(Prop::List);
}

ListBox::ListBox(Form* owner, std::string name) : ListControl(owner, Kind::ListBox, std::move(name)) {}

// A taller default than the text box: 315 high.
ComboBox::ComboBox(Form* owner, std::string name) : ListControl(owner, Kind::ComboBox, std::move(name)) {
    KeepProperties<ComboBoxProperties>(*this);
    Move(0, 0, 1215, 315);
}

void ComboBox::SetStyle(int s) {
    if (s < 0 || s > 2) InvalidValue();
    if (s != style_) { style_ = s; Notify(Prop::Style); }
}

// Looks for an exact, case-sensitive match. Style 2 demands a matching item, else raises
// ErrPropertyReadOnly, and goes through SetListIndex, so Click is raised. Other styles store the
// text, let ListIndex follow silently, -1 without a match, then raise Change: items "a","b" and
// text "b" give listIndex_ 1 and Change, no Click.
void ComboBox::SetText(const std::string& text) {
    auto it = std::find(items_.begin(), items_.end(), text);
    const int index = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    if (style_ == 2) {
        if (index < 0) rt::Raise(rt::ErrPropertyReadOnly, "'Text' property is read-only");
        SetListIndex(index);
        return;
    }
    if (text == text_) return;
    text_ = text;
    SetListIndexSilently(index);
    Notify(Prop::Text);
    RaiseChange();
}

// Keeps the text in step with the selection silently, so Click is raised but not Change.
void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) InvalidValue();
    if (index == listIndex_) return;
    listIndex_ = index;
    if (index >= 0) SetTextSilently(items_[static_cast<size_t>(index)]);
    else if (Style() == 2) SetTextSilently("");  // a choice-only list shows nothing without a selection
    Notify(Prop::ListIndex);
    RaiseClick();
}

// ---- Scroll bars --------------------------------------------------------------------------

ScrollBar::ScrollBar(Form* owner, Kind kind, std::string name) : Control(owner, kind, std::move(name)) {
    KeepProperties<ScrollBarProperties>(*this);
    if (kind == Kind::HScrollBar) Move(0, 0, 1215, 255);
    else Move(0, 0, 255, 1215);
}

// Min may exceed Max (a bar that counts down); the value stays between the two.
int ScrollBar::Clamp(int v) const {
    // With min 10 and max 0, 15 clamps to 10 and -3 to 0.
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    return std::clamp(v, lo, hi);
}

// Out-of-range values are clamped, not rejected; Change follows only a real change.
void ScrollBar::SetValue(int value) {
    value = Clamp(value);
    if (value == value_) return;
    value_ = value;
    Notify(Prop::Value);
    RaiseChange();
}

void ScrollBar::SetMin(int v) {
    if (v == min_) return;
    min_ = v;
    Notify(Prop::Range);
    // Re-applying the value clamps it into the new range: value 50 with SetMax(20) becomes 20 and
    // raises Change.
    SetValue(value_);
}

void ScrollBar::SetMax(int v) {
    if (v == max_) return;
    max_ = v;
    Notify(Prop::Range);
    SetValue(value_);
}

void ScrollBar::SetSmallChange(int v) {
    if (v < 0) InvalidValue();
    if (v != smallChange_) { smallChange_ = v; Notify(Prop::Range); }
}

void ScrollBar::SetLargeChange(int v) {
    if (v < 0) InvalidValue();
    if (v != largeChange_) { largeChange_ = v; Notify(Prop::Range); }
}

// Updates the value without Change, yet always raises Scroll, even when the clamped value is
// unchanged.
void ScrollBar::TrackValue(int value) {
    value = Clamp(value);
    if (value != value_) {
        value_ = value;
        Notify(Prop::Value);
    }
    RaiseScroll();
}

// The control's own handler comes first; otherwise its array's handler gets this element's Index.
void ScrollBar::RaiseScroll() {
    if (!Live()) return;
    HandlerScope s;
    if (Scroll) Scroll();
    else if (auto* a = Array(); a && a->Scroll) a->Scroll(Index());
}

// ---- Menu, Line, Shape ---------------------------------------------------------------------

Menu::Menu(Form* owner, std::string name, Menu* parent)
    : Control(owner, Kind::Menu, std::move(name)), parent_(parent) {
    KeepProperties<MenuProperties>(*this);
}

// A menu caption is stored silently, with no Change.
void Menu::SetCaption(const std::string& caption) { SetTextSilently(caption); }
void Menu::SetChecked(bool on) { if (on != checked_) { checked_ = on; Notify(Prop::Checked); } }

Line::Line(Form* owner, std::string name) : Control(owner, Kind::Line, std::move(name)) {
    KeepProperties<LineProperties>(*this);
    SetForeColor(vbWindowText);
}

// All four coordinates are compared, so one Notify covers a whole move.
void Line::SetPoints(double x1, double y1, double x2, double y2) {
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2;
    Notify(Prop::Geometry);
}
void Line::SetBorderWidth(int w) {
    if (w < 1) InvalidValue();
    if (w != borderWidth_) { borderWidth_ = w; Notify(Prop::Style); }
}

Shape::Shape(Form* owner, std::string name) : Control(owner, Kind::Shape, std::move(name)) {
    KeepProperties<ShapeProperties>(*this);
    SetForeColor(vbWindowText);
    SetBackColor(vbWindowBackground);
}
// Shape kinds 0 to 5 are accepted; fill styles 0 to 7, while FillColor and BackStyle are
// unchecked.
void Shape::SetShapeKind(int s) {
    if (s < 0 || s > 5) InvalidValue();
    if (s != shape_) { shape_ = s; Notify(Prop::Style); }
}
void Shape::SetBorderWidth(int w) {
    if (w < 1) InvalidValue();
    if (w != borderWidth_) { borderWidth_ = w; Notify(Prop::Style); }
}
void Shape::SetFillColor(long c) { if (c != fillColor_) { fillColor_ = c; Notify(Prop::Style); } }
void Shape::SetFillStyle(int s) {
    if (s < 0 || s > 7) InvalidValue();
    if (s != fillStyle_) { fillStyle_ = s; Notify(Prop::Style); }
}
void Shape::SetBackStyle(int s) { if (s != backStyle_) { backStyle_ = s; Notify(Prop::Style); } }

// ---- Drive, folder and file lists -------------------------------------------------------------

namespace fs = std::filesystem;

// The list holds the single item "/", selected without Click.
DriveListBox::DriveListBox(Form* owner, std::string name)
    : ListControl(owner, Kind::DriveListBox, std::move(name)), DriveListBoxProperties{"/"} {
    KeepProperties<DriveListBoxProperties>(*this);
    ReplaceItems({"/"});
    SetListIndexSilently(0);
}

// The argument is ignored: every drive maps to "/", so Change is raised only when drive_ held
// something else.
void DriveListBox::SetDrive(const std::string& drive) {
    // Every drive letter of the original names the one root here.
    const std::string d = "/";
    (void)drive;
    if (d == drive_) return;
    drive_ = d;
    Notify(Prop::Text);
    RaiseChange();
}

namespace {

// The absolute, normalised form of a folder, without a trailing "/"; raises when it is no folder.
std::string ExistingFolder(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path.empty() ? "." : path), ec).lexically_normal();
    std::string s = p.string();
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    if (!fs::is_directory(p, ec)) rt::Raise(rt::ErrPathNotFound, "Path not found");
    return s;
}

}  // namespace

// Starts in the current folder; if that fails, current_path gives an empty path and Refresh finds
// nothing.
DirListBox::DirListBox(Form* owner, std::string name) : ListControl(owner, Kind::DirListBox, std::move(name)) {
    KeepProperties<FolderProperties>(*this);
    std::error_code ec;
    path_ = fs::current_path(ec).string();
    Refresh();
}

// Normalising first makes "x/" and "x" compare equal; the list is refreshed before Notify and
// Change so handlers see the new entries.
void DirListBox::SetPath(const std::string& path) {
    const std::string s = ExistingFolder(path);
    if (s == path_) return;
    path_ = s;
    Refresh();
    Notify(Prop::Text);
    RaiseChange();
}

// Lists only subfolders, as full paths joined onto path_, sorted byte by byte, so case matters
// here unlike sorted AddItem. Iteration stops at the first error; entries whose type can't be read
// are skipped.
void DirListBox::Refresh() {
    std::vector<std::string> dirs;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->is_directory(e2)) dirs.push_back(it->path().string());
    }
    std::sort(dirs.begin(), dirs.end());
    ReplaceItems(std::move(dirs));
}

FileListBox::FileListBox(Form* owner, std::string name)
    : ListControl(owner, Kind::FileListBox, std::move(name)) {
    KeepProperties<FileListProperties>(*this);
    std::error_code ec;
    path_ = fs::current_path(ec).string();
    Refresh();
}

// A file list raises PathChange directly rather than Change.
void FileListBox::SetPath(const std::string& path) {
    const std::string s = ExistingFolder(path);
    if (s == path_) return;
    path_ = s;
    Refresh();
    if (!Live()) return;
    HandlerScope scope;
    if (PathChange) PathChange();
}

// The pattern is not checked: an empty one matches nothing, since MatchesAny skips its single
// empty piece.
void FileListBox::SetPattern(const std::string& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    Refresh();
    if (!Live()) return;
    HandlerScope scope;
    if (PatternChange) PatternChange();
}

// A name with a folder part first changes the path, which can raise, and that refresh clears the
// selection. The bare name is then matched exactly; a match is selected with Click, no match
// leaves the selection alone.
void FileListBox::SetFileName(const std::string& name) {
    fs::path p(name);
    if (p.has_parent_path()) {
        SetPath(p.parent_path().string());
        p = p.filename();
    }
    auto it = std::find(items_.begin(), items_.end(), p.string());
    if (it != items_.end()) SetListIndex(static_cast<int>(it - items_.begin()));
}

namespace {
// Wildcards of the original's file patterns: '*' any run, '?' one character, case-insensitive.
bool WildMatch(const char* pat, const char* s) {
    for (; *pat; ++pat, ++s) {
        if (*pat == '*') {
            while (pat[1] == '*') ++pat;
            if (!pat[1]) return true;
            for (; *s; ++s)
                if (WildMatch(pat + 1, s)) return true;
            return WildMatch(pat + 1, s);
        }
        if (!*s) return false;
        if (*pat != '?' && std::tolower(static_cast<unsigned char>(*pat)) != std::tolower(static_cast<unsigned char>(*s)))
            return false;
    }
    return *s == 0;
}

// Splits on ';', trims spaces and skips empty pieces; looping while start <= size also checks the
// piece after the last ';'. "*.bas; *.frm" matches "Main.FRM".
bool MatchesAny(const std::string& patterns, const std::string& name) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string one = patterns.substr(start, end - start);
        while (!one.empty() && one.front() == ' ') one.erase(0, 1);
        while (!one.empty() && one.back() == ' ') one.pop_back();
        if (one == "*.*") one = "*";  // "*.*" also names files without an extension
        if (!one.empty() && WildMatch(one.c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}
}  // namespace

// Lists regular files by bare name, unlike the folder list's full paths, sorted byte by byte.
void FileListBox::Refresh() {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        std::string name = it->path().filename().string();
        if (MatchesAny(pattern_, name)) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    ReplaceItems(std::move(files));
}

// ---- Timer -----------------------------------------------------------------------------------

namespace detail {
void RegisterTimer(TimerControl* t);
void UnregisterTimer(TimerControl* t);
}  // namespace detail

// Each timer is registered for its whole lifetime, from construction to destruction.
TimerControl::TimerControl(Form* owner, std::string name) : Control(owner, Kind::Timer, std::move(name)) {
    KeepProperties<TimerProperties>(*this);
    detail::RegisterTimer(this);
}

TimerControl::~TimerControl() { detail::UnregisterTimer(this); }

// Zero is allowed; Active then turns false, since it needs a positive interval.
void TimerControl::SetInterval(int ms) {
    if (ms < 0) InvalidValue();
    if (ms == interval_) return;
    interval_ = ms;
    Reschedule();
}

void TimerControl::SetEnabled(bool enabled) {
    // Read before the base setter runs, so Reschedule happens only on a real change.
    const bool was = Enabled();
    Control::SetEnabled(enabled);
    if (was != enabled) Reschedule();
}

bool TimerControl::Active() const { return Enabled() && interval_ > 0 && Live(); }

// running_ blocks re-entry; the Reset guard clears it when the scope ends, even if the handler
// throws. The own handler wins over the array's.
void TimerControl::RaiseTimer() {
    if (running_) return;  // a handler that lets events run is not entered again
    running_ = true;
    struct Reset { bool& r; ~Reset() { r = false; } } reset{running_};
    HandlerScope s;
    if (Timer) Timer();
    else if (auto* a = Array(); a && a->Timer) a->Timer(Index());
}

}  // namespace forms

namespace forms {
// Draws the picture unscaled at the top-left corner; a null picture draws nothing.
void PictureBox::PaintBackground(QPainter& p) {
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}
}  // namespace forms

// ---- ImageList, Toolbar ------------------------------------------------------------------------

namespace forms {

namespace {
[[noreturn]] void NoElement() { rt::Raise(rt::ErrElementNotFound, "Element not found"); }
}  // namespace

ImageList::ImageList(Form* owner, std::string name) : Control(owner, Kind::ImageList, std::move(name)) {
    KeepProperties<ImageListProperties>(*this);
    SetTabStop(false);
}

// The size locks once images exist; that check comes before the range check.
void ImageList::SetImageSize(int width, int height) {
    if (!images_.empty()) rt::Raise(rt::ErrImageListInUse, "Property is read-only if image list contains images");
    if (width < 1 || height < 1) InvalidValue();
    imageWidth_ = width;
    imageHeight_ = height;
}

// A non-empty key must be unique; empty keys may repeat. Returns the new image's 1-based index,
// equal to Count().
int ImageList::Add(const QImage& image, const std::string& key) {
    if (!key.empty() && IndexOfKey(key) != 0) rt::Raise(rt::ErrInvalidPropertyValue, "Key is not unique in collection");
    images_.push_back(image);
    keys_.push_back(key);
    Notify(Prop::List);
    return Count();
}

// Indices are 1-based: 1 removes images_[0].
void ImageList::Remove(int index) {
    if (index < 1 || index > Count()) NoElement();
    images_.erase(images_.begin() + (index - 1));
    keys_.erase(keys_.begin() + (index - 1));
    Notify(Prop::List);
}

void ImageList::Clear() {
    images_.clear();
    keys_.clear();
    Notify(Prop::List);
}

const QImage& ImageList::ListImage(int index) const {
    if (index < 1 || index > Count()) NoElement();
    return images_[static_cast<std::size_t>(index - 1)];
}

// An empty key is never found, so it always raises.
const QImage& ImageList::ListImage(const std::string& key) const {
    const int i = IndexOfKey(key);
    if (i == 0) NoElement();
    return ListImage(i);
}

// Returns a 1-based index, or 0 when not found.
int ImageList::IndexOfKey(const std::string& key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (!key.empty() && keys_[i] == key) return static_cast<int>(i) + 1;
    return 0;
}

Toolbar::Toolbar(Form* owner, std::string name) : Control(owner, Kind::Toolbar, std::move(name)) {
    KeepProperties<ToolbarProperties>(*this);
    Move(0, 0, 4800, 420);
}

void Toolbar::SetAlign(int align) {
    // Any valid value notifies, even an unchanged one.
    if (align < vbAlignNone || align > vbAlignBottom) InvalidValue();
    align_ = align;
    Notify(Prop::Geometry);
}

void Toolbar::SetImageList(ImageList* list) {
    imageList_ = list;
    Notify(Prop::Buttons);
}

void Toolbar::SetButtonSize(double width, double height) {
    if (width <= 0 || height <= 0) InvalidValue();
    buttonWidth_ = width;
    buttonHeight_ = height;
    Notify(Prop::Buttons);
}

// Style must lie in tbrDefault..tbrPlaceholder and keys follow the image list's rule. Returns the
// new 1-based index.
int Toolbar::AddButton(const std::string& key, int style, int image, const std::string& toolTip,
                       const std::string& caption) {
    if (style < tbrDefault || style > tbrPlaceholder) InvalidValue();
    if (!key.empty() && IndexOfKey(key) != 0) rt::Raise(rt::ErrInvalidPropertyValue, "Key is not unique in collection");
    ToolbarButton b;
    b.Key = key;
    b.Style = style;
    b.Image = image;
    b.ToolTipText = toolTip;
    b.Caption = caption;
    buttons_.push_back(b);
    Notify(Prop::Buttons);
    return ButtonCount();
}

void Toolbar::ClearButtons() {
    buttons_.clear();
    Notify(Prop::Buttons);
}

// The mutable, 1-based accessor behind every per-button setter; bad indices raise.
ToolbarButton& Toolbar::At(int index) {
    if (index < 1 || index > ButtonCount()) NoElement();
    return buttons_[static_cast<std::size_t>(index - 1)];
}

// Reuses At through const_cast; At only reads and returns the button.
const ToolbarButton& Toolbar::Button(int index) const { return const_cast<Toolbar*>(this)->At(index); }

const ToolbarButton& Toolbar::Button(const std::string& key) const {
    const int i = IndexOfKey(key);
    if (i == 0) NoElement();
    return Button(i);
}

int Toolbar::IndexOfKey(const std::string& key) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!key.empty() && buttons_[i].Key == key) return static_cast<int>(i) + 1;
    return 0;
}

void Toolbar::SetButtonImage(int index, int image) {
    At(index).Image = image;
    Notify(Prop::Buttons);
}

void Toolbar::SetButtonCaption(int index, const std::string& caption) {
    At(index).Caption = caption;
    Notify(Prop::Buttons);
}

void Toolbar::SetButtonToolTip(int index, const std::string& text) {
    At(index).ToolTipText = text;
    Notify(Prop::Buttons);
}

// The tag changes nothing drawn, so no Notify is sent.
void Toolbar::SetButtonTag(int index, const std::string& tag) { At(index).Tag = tag; }

void Toolbar::SetButtonVisible(int index, bool on) {
    At(index).Visible = on;
    Notify(Prop::Buttons);
}

void Toolbar::SetButtonEnabled(int index, bool on) {
    At(index).Enabled = on;
    Notify(Prop::Buttons);
}

// Pressing a group button first clears the whole run of adjacent group buttons around it. With
// styles Default, Group, Group, Group, Default, pressing 3 gives lo 2 and hi 4. Other presses and
// releases set only this button.
void Toolbar::SetButtonValue(int index, bool pressed) {
    ToolbarButton& b = At(index);
    if (pressed && b.Style == tbrButtonGroup) {
        // The group is the run of adjacent group buttons around this one.
        int lo = index, hi = index;
        while (lo > 1 && buttons_[static_cast<std::size_t>(lo - 2)].Style == tbrButtonGroup) --lo;
        while (hi < ButtonCount() && buttons_[static_cast<std::size_t>(hi)].Style == tbrButtonGroup) ++hi;
        for (int i = lo; i <= hi; ++i) buttons_[static_cast<std::size_t>(i - 1)].Value = false;
    }
    b.Value = pressed;
    Notify(Prop::Buttons);
}

// Button(index) raises for a bad index before any other check. Disabled, hidden, separator and
// placeholder buttons are ignored. A check button toggles and a group button presses before the
// handler runs, so ButtonClick sees the new Value.
void Toolbar::RaiseButtonClick(int index) {
    const ToolbarButton& b = Button(index);
    if (!Live() || !Enabled() || !b.Enabled || !b.Visible || b.Style == tbrSeparator || b.Style == tbrPlaceholder) return;
    if (b.Style == tbrCheck) SetButtonValue(index, !b.Value);
    else if (b.Style == tbrButtonGroup) SetButtonValue(index, true);
    HandlerScope scope;
    if (ButtonClick) ButtonClick(index);
}

}  // namespace forms
