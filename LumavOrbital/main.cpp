// LumavOrbital: the program. This is the one place that wires the widget view to the form model.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include <QFileInfo>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/mainwindow/CommandLine.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/forms/Form.h"
#include "platform/forms/Printer.h"
#include "platform/forms/System.h"
#include "platform/runtime/Files.h"
#include "aDll/api/clsLumavDraw.h"
#include "platform/classserver/ClassServer.h"
#include "platform/view/QtDialogResponder.h"
#include "platform/view/QtView.h"

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A record named on the command line is run unattended: a text that cannot name a record ends
    // the program at once, and no dialog waits for an answer during the run.
    SetProcessCommandLine(argc, argv);
    const std::vector<std::string> parts = SplitCommandLine(ProcessCommandLine);
    const bool unattended = !parts.empty();
    if (unattended) {
        const std::string problem = RecordArgumentProblem(parts[0]);
        if (!problem.empty()) {
            std::fprintf(stderr, "LumavOrbital: %s\n", problem.c_str());
            return kExitBadRecord;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("LumavOrbital");
    forms::App.SetTitle("LumavOrbital");
    // Without a screen nobody could answer a dialog: the unattended answers serve instead.
    if (!unattended && QGuiApplication::platformName() != QLatin1String("offscreen")) InstallQtDialogResponder();
    view::QtView view;
    StartProgramModules();
    // The drawing library ships beside the program: registered at first start, or again when the
    // registered file is gone.
    const std::string registered = classserver::RegisteredLibrary(kClsLumavDrawClsid);
    if (registered.empty() || !QFileInfo::exists(QString::fromStdString(registered))) {
        const std::string library = QCoreApplication::applicationDirPath().toStdString() + "/libLumavDraw.so";
        if (QFileInfo::exists(QString::fromStdString(library))) RegisterDrawingLibrary(library);
    }
    // End stops the program at once, in order: the result files closed (one the disk could not take
    // whole is said), the log saved, every file closed, a document still open on the printer
    // finished. An unattended run that reported a failure says so by its exit code, whichever window
    // or routine ended it.
    forms::SetEndHandler([unattended](int code) {
        CloseResultFiles("EndProgram");
        FlushWarningLog();
        rt::CloseAll();
        forms::Printer.EndDoc();
        std::fflush(nullptr);
        std::exit(unattended ? UnattendedExitCode(code) : code);
    });

    // The main window is the start-up form; the program ends when its last form is unloaded.
    FrmDessin().Show();
    forms::RunEventLoop();
    forms::Printer.EndDoc();
    return unattended ? UnattendedExitCode(kExitRunDone) : kExitRunDone;
}
