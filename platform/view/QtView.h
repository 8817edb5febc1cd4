#pragma once
// The widget view of the form model: it renders every loaded form with Qt Widgets (twips / 15 =
// pixels), keeps widgets and model in step without echo, and turns user actions into model events.
// Create one after the QApplication and before the first form is shown; program logic never sees it.
#include <QObject>
#include <QPointer>
#include <unordered_map>

#include "platform/forms/Form.h"

class QWidget;
class QAction;
class QMenu;
class QMenuBar;

namespace view {

class FormWindow;

class QtView : public QObject, public forms::FormsObserver {
    Q_OBJECT
public:
    QtView();
    ~QtView() override;
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    // The top-level window of a loaded form, and the widget of a control (nullptr when none).
    QWidget* WindowOf(forms::Form& form) const;
    QWidget* WidgetOf(forms::Control& control) const;
    QAction* ActionOf(forms::Menu& menu) const;
    // Whether the window of `a` was brought to the front after that of `b` (and so lies over it
    // where they meet), as the view asked the window system.
    bool Above(forms::Form& a, forms::Form& b) const;

    // FormsObserver.
    void FormLoaded(forms::Form&) override;
    void FormShown(forms::Form&, bool modal) override;
    void FormHidden(forms::Form&) override;
    void FormUnloaded(forms::Form&) override;
    void FormActivated(forms::Form&) override;
    void ControlChanged(forms::Control&, forms::Prop) override;
    void ControlCreated(forms::Control&) override;
    void ControlDestroyed(forms::Control&) override;
    void ClipboardChanged() override;
    void Beep() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormWindow;
    struct FormEntry {
        QPointer<FormWindow> window;
        QPointer<QMenuBar> menuBar;
        int shownOrder = 0;       // when the window was last shown: earlier windows keep their place
        bool userPlaced = false;  // the user moved it: it stays where he put it
        int raisedAt = 0;         // when the view last brought it to the front
    };

    void BuildControl(forms::Control& c);
    void BuildMenu(forms::Menu& m);
    void ConnectSignals(forms::Control& c, QWidget* w);
    QWidget* ParentWidgetFor(forms::Control& c) const;
    void Sync(forms::Control& c, forms::Prop what);
    // The parts of Sync: a form's window, what every control's widget has, and what a kind shows.
    void SyncFormProperty(forms::Form& f, forms::Prop what);
    void SyncWidgetProperty(forms::Control& c, forms::Prop what, QWidget* w);
    void SyncKindProperty(forms::Control& c, forms::Prop what, QWidget* w);
    void SyncTextBox(forms::TextBox& t, forms::Prop what, QWidget* w);
    void SyncListBox(forms::Control& c, forms::Prop what, QWidget* w);
    void SyncComboBox(forms::Control& c, forms::Prop what, QWidget* w);
    void SyncAll(forms::Control& c);
    void SyncMenu(forms::Menu& m);
    void SyncToolbar(forms::Toolbar& t, QWidget* w);
    void SyncFormGeometry(forms::Form& f);
    // Where a window shown over one shown before it can be seen whole, if the screen has room.
    QPoint FreePlace(forms::Form& f, QPoint at);
    void SyncFormStyle(forms::Form& f);
    void ApplyScreenPointer();
    int MenuHeight(forms::Form& f) const;
    forms::Control* ControlOf(QObject* o) const;
    // Cuts a widget or action off from the view (its control is going away).
    void Silence(QObject* o);
    // Runs a model call from a Qt signal: no echo back into the widgets that caused it, and no
    // exception crosses Qt's event loop.
    template <typename F>
    void FromUser(F&& f);

    std::unordered_map<forms::Form*, FormEntry> forms_;
    std::unordered_map<forms::Control*, QPointer<QWidget>> widgets_;
    std::unordered_map<QObject*, forms::Control*> controls_;
    std::unordered_map<forms::Control*, QPointer<QAction>> actions_;
    std::unordered_map<forms::Control*, QPointer<QMenu>> menus_;
    int syncing_ = 0;
    int shownWindows_ = 0;
    int raises_ = 0;
    bool clipboardEcho_ = false;
    forms::Control* doubleClicked_ = nullptr;  // until the release that ends its double-click
    forms::FormsObserver* previous_ = nullptr;
};

}  // namespace view
