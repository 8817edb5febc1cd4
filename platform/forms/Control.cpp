/*
 * Implements the behaviour every control shares. Each property setter stores a value only when it
 * differs from the current one, then calls Notify, which reaches the observer only while the
 * control is live: not detached, and with an owner whose form is loaded. Each Raise* method also
 * does nothing on a control that is not live. Otherwise it opens a HandlerScope, so one file-wide
 * counter tracks running handlers, and calls the control's own handler or, failing that, the
 * array's indexed one. Property groups registered in constructors are recorded, restored and
 * copied index by index.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"

namespace forms {

namespace {
// One counter for every HandlerScope: each nested handler adds one level, so 0 means no handler is
// running.
int handlerDepth = 0;
}

HandlerScope::HandlerScope() { ++handlerDepth; }
// The decrement sits in the destructor, so the count falls back even when a handler leaves through
// an exception.
HandlerScope::~HandlerScope() { --handlerDepth; }
int HandlerScope::Depth() { return handlerDepth; }

// Example: 0x8000000F read back as a negative 32-bit Long still has low bits 0x8000000F, which is
// in range, so case 0x0F gives RGB(240, 240, 240). 0x00FF00 is below 0x80000000 and comes back
// unchanged.
long ResolveColor(long color) {
    // A Long read back from a 32-bit store may come negative: look at its low 32 bits.
    const unsigned long bits = static_cast<unsigned long>(color) & 0xFFFFFFFFUL;
    // Values above 0x800000FF, such as 0x81000000, count as plain colours and keep only their low
    // 24 bits (here 0).
    if (bits < 0x80000000UL || bits > 0x800000FFUL) return static_cast<long>(bits & 0xFFFFFFUL);
    // System colours: the classic light scheme.
    switch (color & 0xFF) {
    case 0x00: return RGB(200, 200, 200);   // scroll bars
    case 0x01: return RGB(0, 0, 0);         // desktop
    case 0x02: return RGB(153, 180, 209);   // active title
    case 0x03: return RGB(191, 205, 219);   // inactive title
    case 0x04: return RGB(240, 240, 240);   // menu bar
    case 0x05: return RGB(255, 255, 255);   // window background
    case 0x06: return RGB(100, 100, 100);   // window frame
    case 0x07: return RGB(0, 0, 0);         // menu text
    case 0x08: return RGB(0, 0, 0);         // window text
    case 0x09: return RGB(0, 0, 0);         // title text
    case 0x0C: return RGB(171, 171, 171);   // application workspace
    case 0x0D: return RGB(51, 153, 255);    // highlight
    case 0x0E: return RGB(255, 255, 255);   // highlight text
    case 0x0F: return RGB(240, 240, 240);   // button face
    case 0x10: return RGB(160, 160, 160);   // button shadow
    case 0x11: return RGB(109, 109, 109);   // grey text
    case 0x12: return RGB(0, 0, 0);         // button text
    case 0x14: return RGB(255, 255, 255);   // 3D highlight
    case 0x17: return RGB(0, 0, 0);         // info text
    case 0x18: return RGB(255, 255, 225);   // info background
    // Indices with no case (0x0A, 0x0B, 0x13, 0x15 to 0xFF) get the button-face grey.
    default: return RGB(240, 240, 240);
    }
}

Control::Control(Form* owner, Kind kind, std::string name)
    : owner_(owner), kind_(kind), name_(std::move(name)) {
    // Registered before any derived class adds its group, so groups_[0] is always the shared
    // properties.
    KeepProperties<ControlProperties>(*this);
    // Only non-form controls join the owner's list; the destructor and Detach make the same check.
    if (owner_ && kind_ != Kind::Form) owner_->AddControl(this);
}

Control::~Control() {
    // A detached control was already removed by Detach, so it is not removed twice.
    if (owner_ && !detached_ && kind_ != Kind::Form) owner_->RemoveControl(this);
}

void Control::RecordDesign() {
    for (auto& g : groups_) g->Record();
}

void Control::RestoreDesign() {
    for (auto& g : groups_) g->Restore();
    DesignRestored();
}

void Control::CopyPropertiesFrom(const Control& other) {
    // CopyFrom static_casts each group to its own type, so copying needs the same kind and the
    // same number of groups for the groups to line up; copying onto itself is skipped.
    if (&other == this || other.kind_ != kind_ || other.groups_.size() != groups_.size()) return;
    for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->CopyFrom(*other.groups_[i]);
}

void Control::Detach() {
    // Repeated calls do nothing, and a form never detaches.
    if (detached_ || kind_ == Kind::Form) return;
    if (owner_) owner_->RemoveControl(this);
    detached_ = true;
}

Control* Control::Container() const {
    // An explicit container wins; otherwise the owner form holds the control, and a form has no
    // container.
    if (container_) return container_;
    if (kind_ == Kind::Form) return nullptr;
    return owner_;
}

void Control::SetContainer(Control* container) {
    if (container == container_) return;
    // Passing the owner stores null, so "held by the form" has one representation and Container()
    // falls back to owner_.
    container_ = container == owner_ ? nullptr : container;
    Notify(Prop::Container);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Notify(Prop::Visible);
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Notify(Prop::Enabled);
}

void Control::Move(double left, double top, double width, double height) {
    // Negative sizes raise before anything changes; left and top may be negative.
    if (width < 0 || height < 0) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Notify(Prop::Geometry);
}

void Control::SetForeColor(long color) {
    if (color == foreColor_) return;
    foreColor_ = color;
    Notify(Prop::ForeColor);
}

void Control::SetBackColor(long color) {
    if (color == backColor_) return;
    backColor_ = color;
    Notify(Prop::BackColor);
}

void Control::SetFont(const FontSpec& font) {
    if (font == font_) return;
    font_ = font;
    Notify(Prop::Font);
}

// Each font setter copies the whole spec and changes one field, so SetFont's comparison decides
// whether the view is told.
void Control::SetFontName(const std::string& name) { FontSpec f = font_; f.Name = name; SetFont(f); }
void Control::SetFontSize(double size) { FontSpec f = font_; f.Size = size; SetFont(f); }
void Control::SetFontBold(bool on) { FontSpec f = font_; f.Bold = on; SetFont(f); }
void Control::SetFontItalic(bool on) { FontSpec f = font_; f.Italic = on; SetFont(f); }
void Control::SetFontUnderline(bool on) { FontSpec f = font_; f.Underline = on; SetFont(f); }

void Control::SetToolTipText(std::string text) {
    if (text == toolTip_) return;
    toolTip_ = std::move(text);
    Notify(Prop::ToolTip);
}

void Control::SetTabIndex(int index) {
    if (index == tabIndex_) return;
    tabIndex_ = index;
    Notify(Prop::TabIndex);
}

void Control::SetMousePointer(int pointer) {
    if (pointer == mousePointer_) return;
    mousePointer_ = pointer;
    Notify(Prop::MousePointer);
}

void Control::SetBorderStyle(int style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    Notify(Prop::BorderStyle);
}

// Kinds without a Change rule keep the text silently (captions of buttons, frames, forms).
void Control::SetCaption(const std::string& caption) { SetTextSilently(caption); }
// SetText goes through the virtual SetCaption, so a kind that overrides only SetCaption also
// changes what Text assignments do.
void Control::SetText(const std::string& text) { SetCaption(text); }

void Control::SetTextSilently(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Notify(Prop::Text);
}

void Control::ZOrder(int position) {
    // Only 0 and 1 are accepted. A repeated ZOrder still notifies, so the view can bring the
    // control to the front again.
    if (position != 0 && position != 1) rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
    zPosition_ = position;
    Notify(Prop::ZOrder);
}

void Control::SetFocus() {
    // The owner's MoveFocus runs the validation and focus events; an ownerless or detached control
    // ignores the call.
    if (!owner_ || detached_) return;
    owner_->MoveFocus(this);
}

// A control is live only while its form is loaded, so setters and Raise* calls made before Load
// stay silent.
bool Control::Live() const { return !detached_ && owner_ && owner_->Loaded(); }

bool Control::HasFocus() const { return owner_ && owner_->ActiveControl() == this; }

void Control::AttachToArray(ControlArrayBase* array, int index) {
    array_ = array;
    index_ = index;
}

void Control::Notify(Prop what) {
    // Changes made while the control is not live, such as design values set in constructors, never
    // reach a view.
    if (!Live()) return;
    if (auto* o = Observer()) o->ControlChanged(*this, what);
}

// Each Raise runs the control's own handler, or the array's indexed one.
void Control::RaiseClick() {
    // A control that is not live runs no handler and opens no scope.
    if (!Live()) return;
    // The scope stays open while the handler runs, so a control the handler unloads is freed only
    // after the outermost handler returns.
    HandlerScope s;
    if (Click) Click();
    else if (array_ && array_->Click) array_->Click(index_);
}
void Control::RaiseDblClick() {
    if (!Live()) return;
    HandlerScope s;
    if (DblClick) DblClick();
    else if (array_ && array_->DblClick) array_->DblClick(index_);
}
void Control::RaiseChange() {
    if (!Live()) return;
    HandlerScope s;
    if (Change) Change();
    else if (array_ && array_->Change) array_->Change(index_);
}
void Control::RaiseGotFocus() {
    if (!Live()) return;
    HandlerScope s;
    if (GotFocus) GotFocus();
    else if (array_ && array_->GotFocus) array_->GotFocus(index_);
}
void Control::RaiseLostFocus() {
    if (!Live()) return;
    HandlerScope s;
    if (LostFocus) LostFocus();
    else if (array_ && array_->LostFocus) array_->LostFocus(index_);
}
void Control::RaiseMouseDown(int button, int shift, double x, double y) {
    if (!Live()) return;
    HandlerScope s;
    if (MouseDown) MouseDown(button, shift, x, y);
    else if (array_ && array_->MouseDown) array_->MouseDown(index_, button, shift, x, y);
}
void Control::RaiseMouseMove(int button, int shift, double x, double y) {
    if (!Live()) return;
    HandlerScope s;
    if (MouseMove) MouseMove(button, shift, x, y);
    else if (array_ && array_->MouseMove) array_->MouseMove(index_, button, shift, x, y);
}
void Control::RaiseMouseUp(int button, int shift, double x, double y) {
    if (!Live()) return;
    HandlerScope s;
    if (MouseUp) MouseUp(button, shift, x, y);
    else if (array_ && array_->MouseUp) array_->MouseUp(index_, button, shift, x, y);
}
// The handler takes keyCode by reference: if it sets KeyCode = 0, this returns 0, which lets the
// caller drop the key.
int Control::RaiseKeyDown(int keyCode, int shift) {
    if (!Live()) return keyCode;
    HandlerScope s;
    if (KeyDown) KeyDown(keyCode, shift);
    else if (array_ && array_->KeyDown) array_->KeyDown(index_, keyCode, shift);
    return keyCode;
}
int Control::RaiseKeyUp(int keyCode, int shift) {
    if (!Live()) return keyCode;
    HandlerScope s;
    if (KeyUp) KeyUp(keyCode, shift);
    else if (array_ && array_->KeyUp) array_->KeyUp(index_, keyCode, shift);
    return keyCode;
}
int Control::RaiseKeyPress(int keyAscii) {
    if (!Live()) return keyAscii;
    HandlerScope s;
    if (KeyPress) KeyPress(keyAscii);
    else if (array_ && array_->KeyPress) array_->KeyPress(index_, keyAscii);
    return keyAscii;
}
bool Control::RaiseValidate() {
    // A control that is not live never cancels.
    if (!Live()) return false;
    HandlerScope s;
    // Starts false, so cancelling needs a handler to set it; with no handler, validation passes.
    bool cancel = false;
    if (Validate) Validate(cancel);
    else if (array_ && array_->Validate) array_->Validate(index_, cancel);
    return cancel;
}

}  // namespace forms
