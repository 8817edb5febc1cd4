#pragma once
// Forms of the program, their one program-wide instance, their life cycle and the event loop.
//
// A program form is a class derived from forms::Form whose members are its controls, named as the
// program names them, with design values set in the constructor and handlers attached there:
//
//   // FrmExample.h
//   #include "platform/forms/Form.h"
//   class FrmExampleForm : public forms::Form {
//   public:
//       FrmExampleForm();
//       forms::TextBox Text1{this, "Text1"};
//       forms::CheckBox Check13{this, "Check13"};
//       forms::CommandButton Commande14{this, "Commande14"};
//       forms::Frame Cadre2{this, "Cadre2"};
//       forms::ControlArray<forms::CheckBox> Coche2{this, "Coche2", 0, 12};
//       forms::ControlArray<forms::PictureBox> pic1{this, "pic1", 0, 8};
//       forms::Menu mnuFile{this, "mnuFile"};
//       forms::Menu mnuOpen{this, "mnuOpen", &mnuFile};
//   private:
//       void Commande14_Click();
//       void Coche2_Click(int Index);
//   };
//   FrmExampleForm& FrmExample();  // the instance, loaded on first reference
//
//   // FrmExample.cpp
//   FrmExampleForm& FrmExample() { return forms::FormInstance<FrmExampleForm>(); }
//   FrmExampleForm::FrmExampleForm() : Form("FrmExample") {
//       SetCaption("Example");                 // design values (geometry in twips)
//       Move(0, 0, 6000, 4000);
//       Text1.Move(120, 120, 2400, 315);
//       Text1.SetText("0");
//       Check13.SetCaption("Adj");
//       for (auto& c : Coche2) c.SetContainer(&Cadre2);
//       Commande14.Click = [this] { Commande14_Click(); };  // handlers
//       Coche2.Click = [this](int Index) { Coche2_Click(Index); };
//       Load = [this] { /* Form_Load */ };
//       Activate = [this] { /* Form_Activate */ };
//   }
//
// Design values set in the constructor run no handlers: a form runs handlers only once loaded
// (by its accessor, Show or EnsureLoaded), whatever the order of the constructor's statements.
// The properties of the form and its controls when it first loads are its design values. Program
// code reaches a form only through its accessor (FrmExample().Text1.SetText("1")), which loads it
// again after Unload. Unload returns the form and its controls to the design values and removes the
// elements loaded into control arrays at run time; the form's own members (its variables) keep
// their values until the program ends, as the toolkit's form-level variables did.
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

namespace forms {

enum FormShowValue : int { vbModeless = 0, vbModal = 1 };
enum UnloadModeValue : int {
    vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4,
    vbFormOwner = 5
};
enum WindowStateValue : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// The properties of a form beyond those of every control and of its drawing surface.
struct FormProperties {
    int windowState_ = vbNormal;
    bool keyPreview_ = false;
    bool controlBox_ = true;
    QImage picture_;
};

class Form : public Control, public Canvas, private FormProperties {
public:
    explicit Form(std::string name);
    ~Form() override;

    // Life cycle.
    bool Loaded() const { return loaded_; }
    // Loads the form when needed (Load runs), shows it (Resize runs the first time) and makes it
    // the active form (Activate runs). A modal Show returns only when the form is hidden or unloaded, the event loop
    // running meanwhile.
    void Show(int modal = vbModeless);
    void Hide();
    bool Modal() const { return modalDepth_ > 0; }
    bool Shown() const { return loaded_ && Visible(); }
    // How many times the form has gone from hidden to shown: a form can tell a new showing from
    // coming back to the front while it stayed shown.
    long long ShowCount() const { return showCount_; }
    void SetVisible(bool visible) override;  // true shows (modeless), false hides a loaded form
    // Loads without showing.
    void EnsureLoaded();
    // QueryUnload then Unload; either may cancel. Returns true when the form was unloaded.
    bool UnloadForm(int unloadMode = vbFormCode);
    void Refresh();

    // Form properties.
    int WindowState() const { return windowState_; }
    void SetWindowState(int state);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool ControlBox() const { return controlBox_; }
    void SetControlBox(bool on);
    void Move(double left, double top, double width, double height) override;
    using Control::Move;
    void SetBorderStyle(int style) override;  // 0 none, 1 fixed, 2 sizable, 3 fixed dialog
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    // The control with the focus on this form (nullptr when none).
    Control* ActiveControl() const { return activeControl_; }
    // The form's controls in declaration order (array elements included).
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(const std::string& name, int index = -1) const;

    // Form handlers.
    std::function<void()> Load, Activate, Deactivate, Resize, Paint;
    std::function<void(int& Cancel, int UnloadMode)> QueryUnload;
    std::function<void(int& Cancel)> Unload;

    // Raised by the model, or by a view when the user activates or resizes the window.
    void RaiseActivate();
    void RaiseResize();

    // Used by the accessor of a form's instance: a form dropped by End or ResetForms is replaced
    // by a fresh instance.
    bool Retired() const { return retired_; }
    // True once the form first loaded and kept its design values; controls and array elements
    // created from then on are run-time ones.
    bool DesignRecorded() const { return designRecorded_; }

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

private:
    friend class Control;
    friend class OptionButton;
    friend void SetActiveForm(Form*);
    friend void End(int);
    friend void ResetForms();
    void DropSilently();  // unloaded with no handler (End, reset)
    void AddControl(Control* c);
    void RemoveControl(Control* c);
    void MoveFocus(Control* to);
    void Unlisted();
    // Settles the options of each container and records every design value (first load).
    void KeepDesign();
    // Back to the design values after Unload: run-time elements go, properties come back.
    void ReturnToDesign();

    std::vector<Control*> controls_;
    Control* activeControl_ = nullptr;
    bool loaded_ = false;
    bool retired_ = false;
    bool shownOnce_ = false;
    long long showCount_ = 0;
    int modalDepth_ = 0;
    bool designRecorded_ = false;
    long long optionSelections_ = 0;  // orders the options set true, to settle the design values
};

// Unloads a form (QueryUnload, Unload; then its controls are back at their design values and the
// next reference loads it again).
bool Unload(Form& form, int unloadMode = vbFormCode);

// The program-wide instance of a form class: built and loaded on first reference, loaded again
// when referenced after Unload (the same instance, its variables kept), built afresh after End or
// ResetForms dropped it. Dropped instances are freed once no handler is running any more.
namespace detail {
void Retire(std::unique_ptr<Form> form);
void WaitWhileShown(Form& form);
template <typename T>
inline std::unique_ptr<T> formInstance;
}
template <typename T>
T& FormInstance() {
    (void)detail::FormRegistration<T>::registered;  // lists the class in RegisteredForms()
    std::unique_ptr<T>& instance = detail::formInstance<T>;
    if (!instance || instance->Retired()) {
        if (instance) detail::Retire(std::move(instance));
        instance = std::make_unique<T>();
    }
    instance->EnsureLoaded();
    return *instance;
}
// That instance while it is loaded, else nullptr; never loads it. Each deliverable has its own
// instances, so this tells a form of this deliverable from one of the same class name elsewhere.
template <typename T>
T* LoadedFormInstance() {
    T* form = detail::formInstance<T>.get();
    return form && !form->Retired() && form->Loaded() ? form : nullptr;
}

// Forms currently loaded, in load order, and the active one.
std::vector<Form*> LoadedForms();
// The loaded form of that name, or null; copies nothing, so a run may ask at every step.
Form* FindLoadedForm(std::string_view name);
Form* ActiveForm();
// Makes a shown form the active one (Deactivate on the previous one, Activate on this one); the
// view calls it when the user brings a window to the front.
void SetActiveForm(Form* form);

// What a view learns of the model. All calls come on the program's thread.
class FormsObserver {
public:
    virtual ~FormsObserver() = default;
    virtual void FormLoaded(Form&) {}
    virtual void FormShown(Form&, bool modal) {}
    virtual void FormHidden(Form&) {}
    virtual void FormUnloaded(Form&) {}   // the form must not be touched afterwards
    virtual void FormActivated(Form&) {}
    virtual void ControlChanged(Control&, Prop) {}
    virtual void ControlCreated(Control&) {}   // an element loaded into a control array at run time
    virtual void ControlDestroyed(Control&) {}
    virtual void ClipboardChanged() {}
    virtual void Beep() {}
};
// Only one observer (the view); nullptr detaches it.
void SetObserver(FormsObserver* observer);
FormsObserver* Observer();

// Event loop.
// Runs pending events once: Qt's when a QCoreApplication exists, and due timers. Returns the
// number of loaded forms, as the toolkit did.
int DoEvents();
// Runs the program until no form is loaded any more or End is called.
void RunEventLoop();
// Ends the program: every form is unloaded without its handlers and the event loop returns; the
// end handler (std::exit by default, replaced in tests) then runs.
void End(int exitCode = 0);
void SetEndHandler(std::function<void(int)> handler);
bool EndRequested();
// When a modal form would wait with no view attached (tests, unattended runs), this handler is
// called once to act on it (click its buttons...). A modal form still shown after it, with no
// timer that could change anything, raises error 5 rather than blocking for ever.
void SetModalHandler(std::function<void(Form&)> handler);

// Restores the model's program-wide state (tests): every form unloaded silently, handlers,
// clipboard and end state cleared.
void ResetForms();

}  // namespace forms
