#include "platform/forms/Form.h"
#include "platform/forms/EventLoopObserver.h"

#include <QCoreApplication>
#include <QPainter>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <thread>

#include "platform/forms/CanvasSide.h"
#include "platform/forms/System.h"
#include "platform/runtime/RuntimeError.h"

namespace forms {

namespace {

using Clock = std::chrono::steady_clock;

struct ModelState {
    FormsObserver* observer = nullptr;
    std::vector<Form*> loaded;         // load order
    std::vector<Form*> zorder;         // shown forms, the most recently activated last
    Form* active = nullptr;
    std::vector<TimerControl*> timers;
    std::vector<std::unique_ptr<Form>> retired;
    std::vector<std::unique_ptr<Control>> retiredControls;
    std::function<void(Form&)> modalHandler;
    std::function<void()> eventLoopObserver;
    std::function<void(int)> endHandler;
    bool endRequested = false;
    int endCode = 0;
};

// Never destroyed: forms held in function statics are destroyed at exit after any ordinary
// static, and still look here.
ModelState& State() {
    static ModelState* state = new ModelState;
    return *state;
}

void Erase(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

void FreeRetired() {
    if (HandlerScope::Depth() > 0) return;
    auto controls = std::move(State().retiredControls);
    State().retiredControls.clear();
    controls.clear();
    auto forms = std::move(State().retired);
    State().retired.clear();
    forms.clear();
}

// Makes the most recently active shown form active again after the active one went away.
void ActivateNext() {
    auto& st = State();
    if (st.active && st.active->Shown()) return;
    st.active = nullptr;
    for (auto it = st.zorder.rbegin(); it != st.zorder.rend(); ++it) {
        if ((*it)->Shown()) {
            SetActiveForm(*it);
            return;
        }
    }
}

}  // namespace

// ---- Form ------------------------------------------------------------------------------------

Form::Form(std::string name) : Control(this, Kind::Form, std::move(name)) {
    KeepProperties<CanvasProperties>(*this);
    KeepProperties<FormProperties>(*this);
    Control::SetVisible(false);
    Control::Move(0, 0, 4800, 3600);
    SetBorderStyle(2);  // sizable, the toolkit's default
    FitImage();
}

Form::~Form() {
    auto& st = State();
    if (loaded_) {
        // Destroyed while loaded (a form of a test going out of scope): the view lets it go.
        loaded_ = false;
        Unlisted();
        if (st.observer) st.observer->FormUnloaded(*this);
    }
    Erase(st.loaded, this);
    Erase(st.zorder, this);
    if (st.active == this) st.active = nullptr;
}

// A control registers from its base constructor, before its own members exist: the view hears of
// an element loaded at run time from its array, once the element is whole.
void Form::AddControl(Control* c) { controls_.push_back(c); }

void AnnounceLoadedElement(Control& element) {
    if (!element.Parent().Loaded()) return;
    if (auto* o = Observer()) o->ControlCreated(element);
}

void Form::RemoveControl(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (activeControl_ == c) activeControl_ = nullptr;
    if (loaded_)
        if (auto* o = Observer()) o->ControlDestroyed(*c);
}

Control* Form::FindControl(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

void Form::EnsureLoaded() {
    if (loaded_) return;
    if (!designRecorded_) KeepDesign();
    auto& st = State();
    loaded_ = true;
    retired_ = false;
    shownOnce_ = false;
    st.loaded.push_back(this);
    if (st.observer) st.observer->FormLoaded(*this);
    for (Control* c : controls_)
        if (c->GetKind() == Kind::Timer) static_cast<TimerControl*>(c)->Reschedule();
    HandlerScope s;
    if (Load) Load();
}

void Form::Show(int modal) {
    if (modal != vbModeless && modal != vbModal) rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
    if (modal == vbModal && Shown())
        rt::Raise(rt::ErrFormAlreadyShown, "Form already displayed; can't show modally");
    EnsureLoaded();
    if (!loaded_) return;  // unloaded by its own Load handler
    if (!Visible()) {
        Control::SetVisible(true);
        ++showCount_;
        auto& st = State();
        if (std::find(st.zorder.begin(), st.zorder.end(), this) == st.zorder.end()) st.zorder.push_back(this);
        if (st.observer) st.observer->FormShown(*this, modal == vbModal);
        // The window takes its size as it first appears: Resize runs before Activate.
        if (!shownOnce_) {
            shownOnce_ = true;
            RaiseResize();
            if (!loaded_) return;
        }
    }
    SetActiveForm(this);
    if (modal != vbModal) return;

    // The wait holds this form: one unloaded meanwhile is not freed under it, even when the
    // modal Show was not itself called from a handler.
    HandlerScope waiting;
    ++modalDepth_;
    struct Leave { int& d; ~Leave() { --d; } } leave{modalDepth_};
    detail::WaitWhileShown(*this);
}

void Form::Hide() {
    EnsureLoaded();
    if (!Visible()) return;
    Control::SetVisible(false);
    auto& st = State();
    Erase(st.zorder, this);
    if (st.observer) st.observer->FormHidden(*this);
    if (st.active == this) {
        st.active = nullptr;
        ActivateNext();
    }
}

// A form not yet loaded is hidden already: Visible = False in a constructor's design values must
// not load it half built.
void Form::SetVisible(bool visible) {
    if (visible) Show(vbModeless);
    else if (loaded_) Hide();
}

void Form::Unlisted() {
    auto& st = State();
    Erase(st.loaded, this);
    Erase(st.zorder, this);
    if (st.active == this) st.active = nullptr;
}

bool Form::UnloadForm(int unloadMode) {
    if (!loaded_) return true;
    {
        HandlerScope s;
        int cancel = 0;
        if (QueryUnload) QueryUnload(cancel, unloadMode);
        if (cancel != 0 || !loaded_) return !loaded_;
        if (Unload) Unload(cancel);
        if (cancel != 0 || !loaded_) return !loaded_;
    }
    Control::SetVisible(false);
    loaded_ = false;
    activeControl_ = nullptr;
    Unlisted();
    if (auto* o = Observer()) o->FormUnloaded(*this);
    ReturnToDesign();
    ActivateNext();
    return true;
}

void Form::KeepDesign() {
    // One option per container stays selected: the one set true last, wherever it was when set.
    std::map<const Control*, OptionButton*> chosen;
    for (Control* c : controls_) {
        if (c->GetKind() != Kind::OptionButton) continue;
        auto* o = static_cast<OptionButton*>(c);
        if (!o->value_) continue;
        OptionButton*& best = chosen[o->Container()];
        if (!best || o->selectedAt_ > best->selectedAt_) best = o;
    }
    for (Control* c : controls_) {
        if (c->GetKind() != Kind::OptionButton) continue;
        auto* o = static_cast<OptionButton*>(c);
        if (o->value_ && chosen[o->Container()] != o) o->value_ = false;
    }
    for (Control* c : controls_) c->RecordDesign();
    RecordDesign();
    designRecorded_ = true;
}

void Form::ReturnToDesign() {
    std::vector<ControlArrayBase*> arrays;
    for (Control* c : controls_)
        if (c->LoadedAtRunTime() && std::find(arrays.begin(), arrays.end(), c->Array()) == arrays.end())
            arrays.push_back(c->Array());
    for (ControlArrayBase* a : arrays) a->DropRunTimeElements();
    for (Control* c : std::vector<Control*>(controls_)) c->RestoreDesign();
    RestoreDesign();
}

bool Unload(Form& form, int unloadMode) { return form.UnloadForm(unloadMode); }

void Form::Refresh() {
    Notify(Prop::Picture);
    if (Paint && loaded_) {
        HandlerScope s;
        Paint();
    }
}

void Form::SetWindowState(int state) {
    if (state < 0 || state > 2) rt::Raise(rt::ErrInvalidPropertyValue, "Invalid property value");
    if (state == windowState_) return;
    windowState_ = state;
    Notify(Prop::WindowState);
}

void Form::SetControlBox(bool on) {
    if (on == controlBox_) return;
    controlBox_ = on;
    Notify(Prop::Style);
}

void Form::Move(double left, double top, double width, double height) {
    const bool resized = width != Width() || height != Height();
    Control::Move(left, top, width, height);
    if (!resized) return;
    FitImage();
    if (loaded_) RaiseResize();
}

void Form::SetBorderStyle(int style) {
    Control::SetBorderStyle(style);
    FitImage();
}

void Form::SetPicture(const QImage& picture) {
    picture_ = picture;
    Cls();
    Notify(Prop::Picture);
}

// The client area: the window less its frame (4 pixels a side) and caption (23 pixels); a form
// without border has none.
QSize Form::CanvasPixelSize() const {
    const bool framed = BorderStyle() != 0;
    return QSize(CanvasSide(Width(), framed ? 8 : 0), CanvasSide(Height(), framed ? 31 : 0));
}

void Form::RaiseActivate() {
    if (!loaded_) return;
    HandlerScope s;
    if (Activate) Activate();
}

void Form::RaiseResize() {
    if (!loaded_) return;
    HandlerScope s;
    if (Resize) Resize();
}

void Form::MoveFocus(Control* to) {
    if (to == activeControl_) return;
    if (!to->Enabled() || !to->Visible())
        rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
    Control* from = activeControl_;
    // The control that receives the focus decides whether the one that loses it validates.
    if (from && to->CausesValidation() && from->RaiseValidate()) return;
    activeControl_ = to;
    if (auto* o = Observer(); o && loaded_) o->ControlChanged(*to, Prop::Focus);
    if (from) from->RaiseLostFocus();
    to->RaiseGotFocus();
}

void SetActiveForm(Form* form) {
    auto& st = State();
    if (form == st.active) return;
    Form* previous = st.active;
    st.active = form;
    if (!form) return;
    Erase(st.zorder, form);
    st.zorder.push_back(form);
    if (previous && previous->Loaded() && previous->Deactivate) {
        HandlerScope s;
        previous->Deactivate();
    }
    if (st.observer) st.observer->FormActivated(*form);
    form->RaiseActivate();
}

std::vector<Form*> LoadedForms() { return State().loaded; }

Form* FindLoadedForm(std::string_view name) {
    for (Form* f : State().loaded)
        if (f->Name() == name) return f;
    return nullptr;
}
Form* ActiveForm() { return State().active; }

void SetObserver(FormsObserver* observer) { State().observer = observer; }
FormsObserver* Observer() { return State().observer; }

namespace detail {

void Retire(std::unique_ptr<Form> form) {
    State().retired.push_back(std::move(form));
    FreeRetired();
}

void RegisterTimer(TimerControl* t) { State().timers.push_back(t); }
void UnregisterTimer(TimerControl* t) {
    auto& v = State().timers;
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

}  // namespace detail

void RetireControl(std::unique_ptr<Control> control) {
    if (!control) return;
    control->Detach();
    State().retiredControls.push_back(std::move(control));
    FreeRetired();
}

// ---- Timers and the event loop -------------------------------------------------------------

namespace {

bool AnyActiveTimer() {
    for (TimerControl* t : State().timers)
        if (t->Active()) return true;
    return false;
}

bool NextDue(Clock::time_point& due) {
    bool any = false;
    for (TimerControl* t : State().timers) {
        if (!t->Active()) continue;
        if (!any || t->Due() < due) due = t->Due();
        any = true;
    }
    return any;
}

void ArmWakeTimer();

void ProcessDueTimers() {
    const auto now = Clock::now();
    // Handlers may unload forms or elements: take a snapshot and check each before firing.
    const auto snapshot = State().timers;
    for (TimerControl* t : snapshot) {
        auto& live = State().timers;
        if (std::find(live.begin(), live.end(), t) == live.end()) continue;
        if (!t->Active() || t->Due() > now) continue;
        t->Reschedule();
        t->RaiseTimer();
    }
    ArmWakeTimer();
}

// With Qt running, one single-shot QTimer wakes the loop for the next due model timer, so timers
// also fire inside Qt's own loops (dialogs, the view).
QPointer<QTimer> wakeTimer;
QCoreApplication* wakeApp = nullptr;
Clock::time_point wakeDue{};  // what the wake timer is armed for

void ArmWakeTimer() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    if (wakeApp != app || !wakeTimer) {
        delete wakeTimer.data();
        wakeTimer = new QTimer();
        wakeTimer->setSingleShot(true);
        QObject::connect(wakeTimer.data(), &QTimer::timeout, [] {
            // No exception may cross Qt's event loop: a handler's untrapped error is reported.
            try {
                ProcessDueTimers();
            } catch (const std::exception& e) {
                qWarning("LumavOrbital: %s", e.what());
            }
        });
        QObject::connect(app, &QObject::destroyed, [] { delete wakeTimer.data(); wakeApp = nullptr; });
        wakeApp = app;
    }
    Clock::time_point due;
    if (!NextDue(due)) {
        wakeTimer->stop();
        return;
    }
    // DoEvents runs between the steps of long computations: re-arm only when the time moved.
    if (wakeTimer->isActive() && due == wakeDue) return;
    wakeDue = due;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
    wakeTimer->start(static_cast<int>(std::max<long long>(0, ms)));
}

// Waits for something to happen: Qt events when Qt runs, else the next model timer.
bool SomethingCanHappen();

// `modal` is the form a modal Show waits on, if any.
void WaitForEvents(const Form* modal = nullptr) {
    if (State().eventLoopObserver) {
        State().eventLoopObserver();
        // The observer may have answered what the loop waited for: waiting now could be for ever, or
        // until a far timer of the closed form fires.
        if (!SomethingCanHappen() || (modal && !modal->Shown())) {
            FreeRetired();
            return;
        }
    }
    if (QCoreApplication::instance()) {
        ArmWakeTimer();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        ProcessDueTimers();
    } else {
        Clock::time_point due;
        if (NextDue(due)) std::this_thread::sleep_until(due);
        ProcessDueTimers();
    }
    FreeRetired();
}

// Nothing can change the model when no view delivers user actions and no timer runs.
bool SomethingCanHappen() { return State().observer != nullptr || AnyActiveTimer(); }

}  // namespace

void TimerControl::Reschedule() {
    due_ = Clock::now() + std::chrono::milliseconds(interval_);
    ArmWakeTimer();
}

namespace detail {

void WaitWhileShown(Form& form) {
    bool handlerCalled = false;
    while (form.Shown() && !State().endRequested) {
        if (!SomethingCanHappen()) {
            if (State().modalHandler && !handlerCalled) {
                handlerCalled = true;
                HandlerScope s;
                State().modalHandler(form);
                continue;
            }
            rt::Raise(rt::ErrInvalidCall,
                      "Modal form " + form.Name() + " is waiting and nothing can answer it");
        }
        WaitForEvents(&form);
    }
}

}  // namespace detail

int DoEvents() {
    if (State().eventLoopObserver) State().eventLoopObserver();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    ProcessDueTimers();
    FreeRetired();
    return static_cast<int>(State().loaded.size());
}

void RunEventLoop() {
    while (!State().endRequested && !State().loaded.empty() && SomethingCanHappen()) WaitForEvents();
}

void End(int exitCode) {
    auto& st = State();
    st.endRequested = true;
    st.endCode = exitCode;
    // No handler runs: the forms simply go.
    for (Form* f : std::vector<Form*>(st.loaded)) {
        if (f->Shown() && st.observer) st.observer->FormHidden(*f);
        f->DropSilently();
    }
    st.zorder.clear();
    st.active = nullptr;
    if (st.endHandler) {
        st.endHandler(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::exit(exitCode);
}

void SetEndHandler(std::function<void(int)> handler) { State().endHandler = std::move(handler); }
bool EndRequested() { return State().endRequested; }
void SetModalHandler(std::function<void(Form&)> handler) { State().modalHandler = std::move(handler); }
void SetEventLoopObserver(std::function<void()> observer) { State().eventLoopObserver = std::move(observer); }

void Form::DropSilently() {
    if (!loaded_) return;
    Control::SetVisible(false);
    loaded_ = false;
    retired_ = true;
    activeControl_ = nullptr;
    Unlisted();
    if (auto* o = Observer()) o->FormUnloaded(*this);
}

void ResetForms() {
    auto& st = State();
    for (Form* f : std::vector<Form*>(st.loaded)) f->DropSilently();
    st.zorder.clear();
    st.active = nullptr;
    st.modalHandler = nullptr;
    st.eventLoopObserver = nullptr;
    st.endHandler = nullptr;
    st.endRequested = false;
    st.endCode = 0;
    Clipboard.Clear();
    FreeRetired();
}

}  // namespace forms

namespace forms {
void Form::PaintBackground(QPainter& p) {
    if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}
}  // namespace forms
