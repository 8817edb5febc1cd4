#pragma once
// The standard controls of the form model and control arrays. Event rules (see Control.h for the
// handlers): a differing Text runs Change; a differing check box value runs Click; an option set
// to true runs Click and clears the other options of its container silently; a differing
// ListIndex runs Click; a scroll bar clamps its Value to [Min, Max] and runs Change when it moved;
// an unchanged value runs nothing.
//
// Each class keeps its own properties in a struct of its own (XxxProperties), registered with
// KeepProperties: those are the design values that Unload restores and what an element loaded
// into a control array at run time copies. A new property goes into that struct.
#include <QImage>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/forms/Control.h"

namespace forms {

struct TextBoxProperties {
    bool multiLine_ = false, locked_ = false;
    int scrollBars_ = 0, alignment_ = 0, maxLength_ = 0, selStart_ = 0, selLength_ = 0;
};

class TextBox : public Control, private TextBoxProperties {
public:
    TextBox(Form* owner, std::string name);
    void SetText(const std::string& text) override;  // Change when the text differs
    // Puts head before the text, as SetText(head + Text()) would, at the cost of head alone for the
    // view, which is told of the head only (a log that grows at its top); Change when head is not empty.
    void PrependText(const std::string& head);
    // The length of the head the last PrependText put before the text.
    std::size_t PrependedLength() const { return prepended_; }
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool on);
    bool Locked() const { return locked_; }
    void SetLocked(bool on);
    int ScrollBars() const { return scrollBars_; }  // 0 none, 1 horizontal, 2 vertical, 3 both
    void SetScrollBars(int bars);
    int Alignment() const { return alignment_; }    // 0 left, 1 right, 2 centre
    void SetAlignment(int a);
    int MaxLength() const { return maxLength_; }    // 0: no limit
    void SetMaxLength(int n);
    int SelStart() const { return selStart_; }
    void SetSelStart(int pos);
    int SelLength() const { return selLength_; }
    void SetSelLength(int len);

private:
    std::size_t prepended_ = 0;
};

struct LabelProperties {
    int alignment_ = 0, backStyle_ = 1;
    bool autoSize_ = false, wordWrap_ = false;
};

class Label : public Control, private LabelProperties {
public:
    Label(Form* owner, std::string name);
    void SetCaption(const std::string& caption) override;  // Change when the caption differs
    void SetText(const std::string& text) override { SetCaption(text); }
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void SetBackStyle(int style);
};

enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

struct CheckBoxProperties {
    int value_ = vbUnchecked;
};

class CheckBox : public Control, private CheckBoxProperties {
public:
    CheckBox(Form* owner, std::string name);
    int Value() const { return value_; }
    void SetValue(int value);  // 0, 1 or 2 (greyed); Click when it differs
};

struct OptionButtonProperties {
    bool value_ = false;
};

class OptionButton : public Control, private OptionButtonProperties {
public:
    OptionButton(Form* owner, std::string name);
    bool Value() const { return value_; }
    // True runs Click (when it was false) and clears the other options of the same container,
    // which run nothing; false clears this one and runs nothing. Before the form first loads
    // (design values) the options of a container are settled only then: the one set true last
    // stays, whatever container it was in when it was set.
    void SetValue(bool value);

protected:
    void CopiedAsNewElement() override;

private:
    friend class Form;
    void ClearSilently();
    long long selectedAt_ = 0;  // when it was last set true, to settle the design values
};

struct CommandButtonProperties {
    bool default_ = false, cancel_ = false;
    int style_ = 0;
};

class CommandButton : public Control, private CommandButtonProperties {
public:
    CommandButton(Form* owner, std::string name);
    // Setting Value to true presses the button in code: Click runs.
    void SetValue(bool value);
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    int Style() const { return style_; }
    void SetStyle(int s) { style_ = s; }
};

class Frame : public Control {
public:
    Frame(Form* owner, std::string name);
};

// A control with a drawing surface (see Canvas.h). Its canvas has the control's client size.
struct PictureBoxProperties {
    QImage picture_;
};

class PictureBox : public Control, public Canvas, private PictureBoxProperties {
public:
    PictureBox(Form* owner, std::string name);
    void Move(double left, double top, double width, double height) override;
    using Control::Move;
    void SetBorderStyle(int style) override;  // the border takes its pixels from the canvas
    // The picture set in design or by code; drawing goes over it.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    std::function<void()> Resize, Paint;
    void Refresh();

protected:
    long CanvasForeColor() const override { return ForeColor(); }
    long CanvasBackColor() const override { return BackColor(); }
    FontSpec CanvasFont() const override { return Font(); }
    void CanvasFontChanged(const FontSpec& f) override { SetFont(f); }
    void CanvasForeColorChanged(long c) override { SetForeColor(c); }
    QSize CanvasPixelSize() const override;
    void CanvasChanged() override { Notify(Prop::Picture); }
    void PaintBackground(QPainter& p) override;
    void DesignRestored() override { DropImage(); }
    void CopiedAsNewElement() override { DropImage(); }
};

struct ImageProperties {
    QImage picture_;
    bool stretch_ = false;
};

class Image : public Control, private ImageProperties {
public:
    Image(Form* owner, std::string name);
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
};

// Items, selection and their rules, shared by list boxes and combo boxes.
struct ListControlProperties {
    std::vector<std::string> items_;
    std::vector<long> itemData_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool sorted_ = false;
};

class ListControl : public Control, protected ListControlProperties {
public:
    ListControl(Form* owner, Kind kind, std::string name);
    int ListCount() const { return static_cast<int>(items_.size()); }
    // The text of item i; an index outside the list gives "" as the toolkit did.
    std::string List(int i) const;
    void SetList(int i, const std::string& text);
    int ListIndex() const { return listIndex_; }
    // -1 clears the selection; Click when it differs; outside [-1, ListCount-1] raises error 380.
    virtual void SetListIndex(int index);
    // Adds an item at the end (or at index); a sorted list places it in order.
    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on) { sorted_ = on; }
    int NewIndex() const { return newIndex_; }
    long ItemData(int i) const;
    void SetItemData(int i, long data);
    const std::vector<std::string>& Items() const { return items_; }

protected:
    // Replaces all items (no Click); the selection is cleared.
    void ReplaceItems(std::vector<std::string> items);
    void SetListIndexSilently(int index);
};

class ListBox : public ListControl {
public:
    ListBox(Form* owner, std::string name);
    // The selected item's text ("" with no selection).
    std::string SelectedText() const { return List(listIndex_); }
};

struct ComboBoxProperties {
    int style_ = 0;
};

class ComboBox : public ListControl, private ComboBoxProperties {
public:
    ComboBox(Form* owner, std::string name);
    // Style 0 drop-down combo, 1 simple combo, 2 drop-down list.
    int Style() const { return style_; }
    void SetStyle(int s);
    // Change when the text differs; ListIndex follows the item that matches it exactly (or -1),
    // without Click. A drop-down list takes only the text of one of its items: it selects that
    // item (Click when the selection moves); any other text raises error 383.
    void SetText(const std::string& text) override;
    // Click when it differs; the text becomes the item's text without Change.
    void SetListIndex(int index) override;
};

struct ScrollBarProperties {
    int value_ = 0, min_ = 0, max_ = 32767, smallChange_ = 1, largeChange_ = 1;
};

class ScrollBar : public Control, private ScrollBarProperties {
public:
    ScrollBar(Form* owner, Kind kind, std::string name);
    int Value() const { return value_; }
    void SetValue(int value);  // clamped to [Min, Max]; Change when it moved
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int v);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int v);
    std::function<void()> Scroll;
    void RaiseScroll();
    // The thumb is being dragged: Value follows it and Scroll runs; Change waits for the release.
    void TrackValue(int value);

private:
    int Clamp(int v) const;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Form* owner, std::string name) : ScrollBar(owner, Kind::HScrollBar, std::move(name)) {}
};
class VScrollBar : public ScrollBar {
public:
    VScrollBar(Form* owner, std::string name) : ScrollBar(owner, Kind::VScrollBar, std::move(name)) {}
};

// Fires its Timer handler from the event loop every Interval milliseconds while enabled and its
// form is loaded. An Interval of 0 stops it.
struct TimerProperties {
    int interval_ = 0;
};

class TimerControl : public Control, private TimerProperties {
public:
    TimerControl(Form* owner, std::string name);
    ~TimerControl() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void SetEnabled(bool enabled) override;
    std::function<void()> Timer;
    void RaiseTimer();

    // Scheduling, driven by the event loop.
    bool Active() const;
    std::chrono::steady_clock::time_point Due() const { return due_; }
    void Reschedule();

protected:
    void CopiedAsNewElement() override { Reschedule(); }

private:
    bool running_ = false;
    std::chrono::steady_clock::time_point due_{};
};

// A menu entry; entries with a parent are its items. A caption of "-" is a separator.
struct MenuProperties {
    bool checked_ = false;
    std::string shortcut_;
};

class Menu : public Control, private MenuProperties {
public:
    Menu(Form* owner, std::string name, Menu* parent = nullptr);
    Menu* ParentMenu() const { return parent_; }
    void SetCaption(const std::string& caption) override;
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    std::string Shortcut() const { return shortcut_; }  // "Ctrl+O" and the like
    void SetShortcut(std::string keys) { shortcut_ = std::move(keys); }

private:
    Menu* parent_;
};

struct LineProperties {
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
};

class Line : public Control, private LineProperties {
public:
    Line(Form* owner, std::string name);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetPoints(double x1, double y1, double x2, double y2);
    long BorderColor() const { return ForeColor(); }
    void SetBorderColor(long c) { SetForeColor(c); }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
};

struct ShapeProperties {
    int shape_ = 0, borderWidth_ = 1, fillStyle_ = 1, backStyle_ = 0;
    long fillColor_ = vbBlack;
};

class Shape : public Control, private ShapeProperties {
public:
    Shape(Form* owner, std::string name);
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int ShapeKind() const { return shape_; }
    void SetShapeKind(int s);
    long BorderColor() const { return ForeColor(); }
    void SetBorderColor(long c) { SetForeColor(c); }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    long FillColor() const { return fillColor_; }
    void SetFillColor(long c);
    int FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent, 2..7 hatches
    void SetFillStyle(int s);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void SetBackStyle(int s);
};

// The drive list: Linux has one root, shown as "/".
struct DriveListBoxProperties {
    std::string drive_;
};

class DriveListBox : public ListControl, private DriveListBoxProperties {
public:
    DriveListBox(Form* owner, std::string name);
    const std::string& Drive() const { return drive_; }
    void SetDrive(const std::string& drive);  // Change when it differs
};

// The folders below Path (its List holds their full paths, sorted).
struct FolderProperties {
    std::string path_;
};

class DirListBox : public ListControl, private FolderProperties {
public:
    DirListBox(Form* owner, std::string name);
    const std::string& Path() const { return path_; }
    // Change when the path differs; a folder that does not exist raises error 76.
    void SetPath(const std::string& path);
    void Refresh();

protected:
    void DesignRestored() override { Refresh(); }  // the folder as it now is
};

// The files of Path that match Pattern ("*.set;*.dat"), names only, sorted.
struct FileListProperties {
    std::string path_, pattern_ = "*.*";
};

class FileListBox : public ListControl, private FileListProperties {
public:
    FileListBox(Form* owner, std::string name);
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path);  // PathChange when it differs
    const std::string& Pattern() const { return pattern_; }
    void SetPattern(const std::string& pattern);  // PatternChange when it differs
    std::string FileName() const { return List(listIndex_); }
    // Selects the named file when listed; a name with a folder sets Path first.
    void SetFileName(const std::string& name);
    void Refresh();
    std::function<void()> PathChange, PatternChange;

protected:
    void DesignRestored() override { Refresh(); }  // the folder as it now is
};

// A list of images that toolbars take their button images from (the common controls' image list).
// It has no window of its own. Images are numbered from 1; a key names an image too.
struct ImageListProperties {
    std::vector<QImage> images_;
    std::vector<std::string> keys_;
    int imageWidth_ = 16, imageHeight_ = 16;
};

class ImageList : public Control, private ImageListProperties {
public:
    ImageList(Form* owner, std::string name);
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    void SetImageSize(int width, int height);  // pixels; only while the list is empty (error 35611 else)
    int Count() const { return static_cast<int>(images_.size()); }
    // Adds an image at the end; returns its index.
    int Add(const QImage& image, const std::string& key = "");
    void Remove(int index);
    void Clear();
    // Image i (1-based) or the image of a key; an index or key with no image raises error 35600.
    const QImage& ListImage(int index) const;
    const QImage& ListImage(const std::string& key) const;
    int IndexOfKey(const std::string& key) const;  // 0 when no image has that key
};

// One button of a toolbar.
enum ToolbarButtonStyle : int { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4 };
enum ToolbarAlign : int { vbAlignNone = 0, vbAlignTop = 1, vbAlignBottom = 2 };

struct ToolbarButton {
    std::string Key;
    std::string Caption;
    std::string ToolTipText;
    std::string Tag;
    int Style = tbrDefault;
    int Image = 0;       // index in the toolbar's image list, 0 for none
    bool Value = false;  // pressed (check and group buttons)
    bool Visible = true;
    bool Enabled = true;
    bool operator==(const ToolbarButton&) const = default;
};

struct ToolbarProperties {
    std::vector<ToolbarButton> buttons_;
    int align_ = vbAlignNone;
    ImageList* imageList_ = nullptr;
    double buttonWidth_ = 345, buttonHeight_ = 330;  // twips
};

// The common controls' toolbar: a row of buttons with images from an image list, optionally
// aligned to the top or bottom edge of its form (the view then stretches it over the form's width),
// and a container for other controls. Clicking a button presses it by its style (a check button
// toggles, a group button is pressed and releases the other buttons of its group, the adjacent
// group buttons) and then runs ButtonClick with its index (1-based).
class Toolbar : public Control, private ToolbarProperties {
public:
    Toolbar(Form* owner, std::string name);
    int Align() const { return align_; }
    void SetAlign(int align);
    ImageList* GetImageList() const { return imageList_; }
    void SetImageList(ImageList* list);
    double ButtonWidth() const { return buttonWidth_; }
    double ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(double width, double height);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    // Adds a button at the end; returns its index.
    int AddButton(const std::string& key, int style = tbrDefault, int image = 0, const std::string& toolTip = "",
                  const std::string& caption = "");
    void ClearButtons();
    // Button i (1-based) or by key; no such button raises error 35600.
    const ToolbarButton& Button(int index) const;
    const ToolbarButton& Button(const std::string& key) const;
    int IndexOfKey(const std::string& key) const;  // 0 when no button has that key
    void SetButtonImage(int index, int image);
    void SetButtonCaption(int index, const std::string& caption);
    void SetButtonToolTip(int index, const std::string& text);
    void SetButtonTag(int index, const std::string& tag);
    void SetButtonVisible(int index, bool on);
    void SetButtonEnabled(int index, bool on);
    // Pressed state: a group button pressed releases the others of its group; nothing runs.
    void SetButtonValue(int index, bool pressed);
    const std::vector<ToolbarButton>& Buttons() const { return buttons_; }
    std::function<void(int Index)> ButtonClick;
    // A user's click on an enabled, visible button that is not a separator or placeholder.
    void RaiseButtonClick(int index);

private:
    ToolbarButton& At(int index);
};

// Indexed handlers of a control array: each receives the Index of the element that raised it.
class ControlArrayBase {
public:
    virtual ~ControlArrayBase() = default;
    // Unloads the elements loaded at run time (the form unloads).
    virtual void DropRunTimeElements() = 0;
    std::function<void(int Index)> Click, DblClick, Change, GotFocus, LostFocus, Scroll, Timer;
    std::function<void(int Index, int Button, int Shift, double X, double Y)> MouseDown, MouseMove,
        MouseUp;
    std::function<void(int Index, int& KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int Index, int& KeyAscii)> KeyPress;
    std::function<void(int Index, bool& Cancel)> Validate;

protected:
    // An element just created: after its form first loaded it is a run-time element, which takes
    // the properties of the lowest element (when there is one) and starts hidden.
    static void ElementCreated(Control& element, const Control* lowest);
};

[[noreturn]] void RaiseNoSuchElement(const std::string& name, int index);
[[noreturn]] void RaiseDesignElementUnload(const std::string& name, int index);
// Tells the view of an element loaded into an array of a loaded form, once the element is whole.
void AnnounceLoadedElement(Control& element);

// A control array: elements Lo..Hi created with the form, more added by Load(i). Elements are
// reached as Coche2(3) or Coche2[3]; an index with no element raises error 340. Elements that
// exist when the form first loads are design elements: Unload of one raises error 362.
template <typename T>
class ControlArray : public ControlArrayBase {
public:
    ControlArray(Form* owner, std::string name, int lo, int hi) : owner_(owner), name_(std::move(name)) {
        for (int i = lo; i <= hi; ++i) Load(i);
    }
    T& operator()(int i) { return At(i); }
    T& operator[](int i) { return At(i); }
    const T& operator()(int i) const { return At(i); }
    bool Exists(int i) const { return elements_.count(i) != 0; }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    int Count() const { return static_cast<int>(elements_.size()); }
    const std::string& Name() const { return name_; }
    // Adds element i (an element already there is returned as it is). At run time it copies
    // the lowest element's properties and starts hidden.
    T& Load(int i) {
        if (auto it = elements_.find(i); it != elements_.end()) return *it->second;
        const Control* lowest = elements_.empty() ? nullptr : elements_.begin()->second.get();
        auto element = std::make_unique<T>(owner_, name_);
        T& e = *element;
        elements_.emplace(i, std::move(element));
        e.AttachToArray(this, i);
        ElementCreated(e, lowest);
        return e;
    }
    // Removes an element loaded at run time; a design element raises 362, a missing one 340.
    void Unload(int i) {
        auto it = elements_.find(i);
        if (it == elements_.end()) RaiseNoSuchElement(name_, i);
        if (!it->second->LoadedAtRunTime()) RaiseDesignElementUnload(name_, i);
        std::unique_ptr<Control> element = std::move(it->second);
        elements_.erase(it);
        RetireControl(std::move(element));
    }
    void DropRunTimeElements() override {
        for (auto it = elements_.begin(); it != elements_.end();) {
            if (!it->second->LoadedAtRunTime()) {
                ++it;
                continue;
            }
            std::unique_ptr<Control> element = std::move(it->second);
            it = elements_.erase(it);
            RetireControl(std::move(element));
        }
    }

    template <typename F>
    void ForEach(F&& f) {
        for (auto& [i, e] : elements_) f(*e);
    }
    class iterator {
    public:
        using Inner = typename std::map<int, std::unique_ptr<T>>::iterator;
        explicit iterator(Inner it) : it_(it) {}
        T& operator*() const { return *it_->second; }
        iterator& operator++() { ++it_; return *this; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
    private:
        Inner it_;
    };
    iterator begin() { return iterator(elements_.begin()); }
    iterator end() { return iterator(elements_.end()); }

private:
    T& At(int i) const {
        auto it = elements_.find(i);
        if (it == elements_.end()) RaiseNoSuchElement(name_, i);
        return *it->second;
    }
    Form* owner_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace forms
