#include "platform/view/QtDialogResponder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

#include "platform/dialogs/Dialogs.h"

namespace {

QMessageBox::StandardButton ToQt(int result) {
    switch (result) {
        case vbOK: return QMessageBox::Ok;
        case vbCancel: return QMessageBox::Cancel;
        case vbAbort: return QMessageBox::Abort;
        case vbRetry: return QMessageBox::Retry;
        case vbIgnore: return QMessageBox::Ignore;
        case vbYes: return QMessageBox::Yes;
        case vbNo: return QMessageBox::No;
        default: return QMessageBox::Ok;
    }
}

int FromQt(int button) {
    switch (button) {
        case QMessageBox::Ok: return vbOK;
        case QMessageBox::Cancel: return vbCancel;
        case QMessageBox::Abort: return vbAbort;
        case QMessageBox::Retry: return vbRetry;
        case QMessageBox::Ignore: return vbIgnore;
        case QMessageBox::Yes: return vbYes;
        case QMessageBox::No: return vbNo;
        default: return vbCancel;
    }
}

}  // namespace

int TitleBarWidth(const QString& title) {
    // The window manager's title face is a small bold one; its bar also holds an icon and three buttons.
    return QFontMetrics(QFont(QApplication::font().family(), 9, QFont::Bold)).horizontalAdvance(title) + 4 * 18 + 40;
}

// A long prompt breaks into lines of a readable width instead of one line across the screen; a
// short one leaves the box wide enough for its whole title.
std::unique_ptr<QInputDialog> MakeInputDialog(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) {
    auto dialog = std::make_unique<QInputDialog>();
    dialog->setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(QString::fromStdString(prompt));
    dialog->setTextValue(QString::fromStdString(defaultText));
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        label->setWordWrap(true);
        label->setMaximumWidth(kDialogTextWidth);
    }
    dialog->adjustSize();
    if (dialog->width() < TitleBarWidth(dialog->windowTitle()))
        dialog->resize(TitleBarWidth(dialog->windowTitle()), dialog->height());
    return dialog;
}

namespace {

// Left to itself, Qt answers Escape and the close box with the box's escape button, which on an
// Abort/Retry/Ignore box is Abort (its only reject-role button), and Abort ends the program. A box
// that offers Abort therefore waits for a button: Escape does nothing and the close box is refused.
// Every other box keeps Qt's answer (Cancel, the only button, or No).
class MessageBox final : public QMessageBox {
public:
    explicit MessageBox(bool waitsForButton) : waitsForButton_(waitsForButton) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (waitsForButton_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // A pressed button closes the box without a close event reaching here: only the close box does.
    void closeEvent(QCloseEvent* event) override {
        if (waitsForButton_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    const bool waitsForButton_;
};

class QtDialogResponder final : public DialogResponder {
public:
    int AnswerMsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        QMessageBox::StandardButtons set;
        for (int i = 0; i < MsgBoxButtonCount(buttons); ++i) set |= ToQt(MsgBoxButton(buttons, i));
        MessageBox box(set.testFlag(QMessageBox::Abort));
        box.setText(QString::fromStdString(prompt));
        box.setWindowTitle(title.empty() ? QApplication::applicationName() : QString::fromStdString(title));
        switch (buttons & 0x70) {
            case vbCritical: box.setIcon(QMessageBox::Critical); break;
            case vbQuestion: box.setIcon(QMessageBox::Question); break;
            case vbExclamation: box.setIcon(QMessageBox::Warning); break;
            case vbInformation: box.setIcon(QMessageBox::Information); break;
            default: break;
        }
        box.setStandardButtons(set);
        box.setDefaultButton(ToQt(MsgBoxDefaultResult(buttons)));
        const int pressed = box.exec();
        // Closing the box answers as its Cancel button would, or its only button.
        if (pressed == 0 || !(set & QMessageBox::StandardButton(pressed)))
            return (set & QMessageBox::Cancel) ? vbCancel : MsgBoxDefaultResult(buttons);
        return FromQt(pressed);
    }

    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) override {
        const std::unique_ptr<QInputDialog> dialog = MakeInputDialog(prompt, title, defaultText);
        if (dialog->exec() != QDialog::Accepted) return std::nullopt;
        return dialog->textValue().toStdString();
    }
};

}  // namespace

void InstallQtDialogResponder() {
    static QtDialogResponder responder;
    SetDialogResponder(&responder);
}
