// LumavOrbital: the program. This is the one place that wires the widget view to the form model.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/forms/Form.h"
#include "platform/forms/Printer.h"
#include "platform/forms/System.h"
#include "platform/view/QtDialogResponder.h"
#include "platform/view/QtView.h"

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("LumavOrbital");
    forms::App.SetTitle("LumavOrbital");
    InstallQtDialogResponder();
    view::QtView view;
    StartProgramModules();
    // End stops the program at once; a document still open on the printer is finished first.
    forms::SetEndHandler([](int code) {
        forms::Printer.EndDoc();
        std::fflush(nullptr);
        std::exit(code);
    });

    // The main window is the start-up form; the program ends when its last form is unloaded.
    FrmDessin().Show();
    forms::RunEventLoop();
    forms::Printer.EndDoc();
    return 0;
}
