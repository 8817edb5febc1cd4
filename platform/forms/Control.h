#pragma once
// The base of every control of the form model: identity, the properties all controls share, the
// event handlers and the routines that raise them. Program logic reads and writes controls only
// through this model; a view (if any) mirrors it and reports user actions back through Raise*.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class Form;
class Control;
class ControlArrayBase;

enum class Kind {
    Form, TextBox, Label, CheckBox, OptionButton, CommandButton, Frame, PictureBox, Image,
    ListBox, ComboBox, HScrollBar, VScrollBar, Timer, Menu, Line, Shape,
    DriveListBox, DirListBox, FileListBox, Toolbar, ImageList
};

// What changed on a control, so that a view updates only that. TextPrepended: a text box's text
// grew at its start by TextBox::PrependedLength() bytes and is otherwise as the view last showed it.
enum class Prop {
    Text, TextPrepended, Value, Visible, Enabled, Geometry, ForeColor, BackColor, Font, ToolTip, TabIndex,
    Locked, List, ListIndex, Range, Checked, Picture, MousePointer, WindowState, BorderStyle,
    Container, Style, Focus, ZOrder, Buttons, Other
};

// Mouse buttons and shift states as the handlers receive them.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

struct FontSpec {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const FontSpec&) const = default;
};

// Colours are kept as the original's Long &HBBGGRR&; the high bit marks a system colour.
constexpr long RGB(int r, int g, int b) {
    return static_cast<long>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr long vbBlack = 0x000000L, vbWhite = 0xFFFFFFL, vbRed = 0x0000FFL, vbGreen = 0x00FF00L,
               vbBlue = 0xFF0000L, vbYellow = 0x00FFFFL, vbMagenta = 0xFF00FFL, vbCyan = 0xFFFF00L;
constexpr long vbButtonFace = 0x8000000FL, vbButtonText = 0x80000012L, vbWindowBackground = 0x80000005L,
               vbWindowText = 0x80000008L, vbApplicationWorkspace = 0x8000000CL,
               vbInfoBackground = 0x80000018L, vbHighlight = 0x8000000DL;
// Resolves a system colour to its plain &HBBGGRR& value; plain colours come back unchanged.
long ResolveColor(long color);

// The properties every control has. With each kind's own properties they are what Unload returns
// to the design values and what an element loaded into a control array at run time takes from the
// lowest element.
struct ControlProperties {
    std::string text_;
    std::string tag_;
    bool visible_ = true;
    bool enabled_ = true;
    double left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
    long foreColor_ = vbButtonText;
    long backColor_ = vbButtonFace;
    FontSpec font_;
    std::string toolTip_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    int mousePointer_ = 0;
    int borderStyle_ = 0;
    bool causesValidation_ = true;
    int zPosition_ = 0;
    Control* container_ = nullptr;
};

class Control : protected ControlProperties {
public:
    Control(Form* owner, Kind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Identity.
    Kind GetKind() const { return kind_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // -1 outside a control array
    bool InArray() const { return array_ != nullptr; }
    Form& Parent() const { return *owner_; }
    // The frame, picture box or form that holds the control (option buttons are grouped by it).
    Control* Container() const;
    void SetContainer(Control* container);

    // Shared properties.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double v) { Move(v, top_, width_, height_); }
    void SetTop(double v) { Move(left_, v, width_, height_); }
    void SetWidth(double v) { Move(left_, top_, v, height_); }
    void SetHeight(double v) { Move(left_, top_, width_, v); }
    virtual void Move(double left, double top, double width, double height);
    void Move(double left, double top) { Move(left, top, width_, height_); }
    long ForeColor() const { return foreColor_; }
    void SetForeColor(long color);
    long BackColor() const { return backColor_; }
    void SetBackColor(long color);
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    const std::string& FontName() const { return font_.Name; }
    void SetFontName(const std::string& name);
    double FontSize() const { return font_.Size; }
    void SetFontSize(double size);
    bool FontBold() const { return font_.Bold; }
    void SetFontBold(bool on);
    bool FontItalic() const { return font_.Italic; }
    void SetFontItalic(bool on);
    bool FontUnderline() const { return font_.Underline; }
    void SetFontUnderline(bool on);
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string text);
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int index);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on) { tabStop_ = on; }
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    int BorderStyle() const { return borderStyle_; }
    virtual void SetBorderStyle(int style);
    // The control that had the focus validates when the focus goes to one that causes validation,
    // whatever its own setting.
    bool CausesValidation() const { return causesValidation_; }
    void SetCausesValidation(bool on) { causesValidation_ = on; }

    // Caption (labels, buttons, frames, forms, menus) and Text (text and combo boxes) share one
    // store; each kind documents which one it runs Change for.
    const std::string& Caption() const { return text_; }
    virtual void SetCaption(const std::string& caption);
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& text);

    // Brings the control to the front of its container (0) or sends it to the back (1).
    void ZOrder(int position = 0);
    int ZPosition() const { return zPosition_; }  // the last ZOrder asked for

    // Gives the control the focus: Validate and LostFocus on the control that had it, GotFocus
    // on this one. Does nothing when the previous control cancels its validation.
    void SetFocus();
    bool HasFocus() const;

    // Handlers. A control of an array leaves these empty and the array's indexed ones run.
    std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
    std::function<void(int Button, int Shift, double X, double Y)> MouseDown, MouseMove, MouseUp;
    std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    std::function<void(bool& Cancel)> Validate;

    // Raising events: used by the model's own rules and by a view for user actions.
    void RaiseClick();
    void RaiseDblClick();
    void RaiseChange();
    void RaiseGotFocus();
    void RaiseLostFocus();
    void RaiseMouseDown(int button, int shift, double x, double y);
    void RaiseMouseMove(int button, int shift, double x, double y);
    void RaiseMouseUp(int button, int shift, double x, double y);
    int RaiseKeyDown(int keyCode, int shift);  // returns the key code left by the handlers
    int RaiseKeyUp(int keyCode, int shift);
    int RaiseKeyPress(int keyAscii);
    bool RaiseValidate();                      // true when a handler cancels

    // Used by ControlArray when it creates its elements.
    void AttachToArray(ControlArrayBase* array, int index);
    ControlArrayBase* Array() const { return array_; }
    // An element loaded into a control array after its form first loaded; only these unload.
    bool LoadedAtRunTime() const { return loadedAtRunTime_; }

protected:
    // Registers a group of properties of this control (a base of its class): the form records them
    // as the design values when it first loads and restores them when it unloads; an element loaded
    // at run time copies them. Each class registers its own group in its constructor, so that two
    // controls of one class hold their groups in the same order.
    template <typename P>
    void KeepProperties(P& properties) {
        groups_.push_back(std::make_unique<PropertyGroupOf<P>>(properties));
    }
    // Runs after the design values came back (lists that show a folder read it again, surfaces
    // forget their drawing).
    virtual void DesignRestored() {}
    // Runs after an element loaded at run time took the lowest element's properties.
    virtual void CopiedAsNewElement() {}
    // Handlers run only on a loaded form, so design values set in a constructor run none.
    bool Live() const;
    // Tells the view that a property changed.
    void Notify(Prop what);
    void SetTextSilently(const std::string& text);  // no Change, but the view is told

    Form* owner_;

private:
    friend class Form;
    friend class ControlArrayBase;
    friend void RetireControl(std::unique_ptr<Control> control);

    struct PropertyGroup {
        virtual ~PropertyGroup() = default;
        virtual void Record() = 0;
        virtual void Restore() = 0;
        virtual void CopyFrom(const PropertyGroup& other) = 0;
    };
    template <typename P>
    struct PropertyGroupOf final : PropertyGroup {
        explicit PropertyGroupOf(P& p) : live(p), design(p) {}
        void Record() override { design = live; }
        void Restore() override { live = design; }
        void CopyFrom(const PropertyGroup& other) override { live = static_cast<const PropertyGroupOf&>(other).live; }
        P& live;
        P design;
    };

    void RecordDesign();
    void RestoreDesign();
    // Takes every property of another control of the same class.
    void CopyPropertiesFrom(const Control& other);
    // Takes the control out of its form at once (the view lets it go); it runs nothing more and
    // is freed once no handler runs.
    void Detach();

    Kind kind_;
    std::string name_;
    int index_ = -1;
    ControlArrayBase* array_ = nullptr;
    bool loadedAtRunTime_ = false;
    bool detached_ = false;
    std::vector<std::unique_ptr<PropertyGroup>> groups_;
};

// Frees a control taken out of its form once no handler runs any more (a handler of the control
// itself may be what unloads it).
void RetireControl(std::unique_ptr<Control> control);

// Keeps a count of handlers running, so that forms dropped and controls unloaded inside a handler
// are freed only when the outermost handler has returned.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
    static int Depth();
};

}  // namespace forms
