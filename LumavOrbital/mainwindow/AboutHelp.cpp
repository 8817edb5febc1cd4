// The About and Help windows of the program, and the About window's Julian-day tool.
#include <QImage>
#include <QPainter>
#include <string>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmHelp.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/System.h"
#include "shared/BodyStates.h"
#include "shared/Calendar.h"
#include "shared/FrmAbout.h"
#include "shared/NumberFormat.h"
#include "shared/VectorRoutines.h"

namespace {

// Centred on the screen, whatever its size.
void CentreOnScreen(forms::Form& f) {
    f.SetTop((forms::Screen.Height() - f.Height()) / 2);
    f.SetLeft((forms::Screen.Width() - f.Width()) / 2);
}

// The tool computes the focus body's heliocentric state at the day count of year 0, month 0, day 0;
// its only lasting effect is that day count as the start epoch, which a running job reads at every
// step: the tool waits for the job's end.
void JulianDayTool() {
    if (JobRunning()) return;
    double jd = 0;
    CalendarToJD(0, 0, 0, jd, StartDayCount);
    Vec3 r, v;
    p_HelioEcliptique(DEL.Planetefoyer.Text(), StartDayCount, r, v, 1.0);
    rt::FixedArray<double, 1, 80> state{};
    StateFromPosVel(r, v, state);
}

void ProgramAboutLoad(FrmAboutForm& f) {
    CentreOnScreen(f);
    // The release comes from the application object, so the window needs no start-up work of its own.
    f.lblAbout.SetCaption(ReleaseTitle());
    f.Label2.SetCaption("*  Solve the dynamic equations of a satellite with thrust     or  an interplanetary vehicle in 3 "
                        "dimensions.");
    f.Label7.SetCaption("*  Compute the fundamental relation   F=m.gamma     for a system with two bodies or more (12 "
                        "bodies maxi) .");
    f.Label3.SetCaption("*  Integrated Data management;  Results in text Files (which provides all the integration "
                        "steps of the last computation) for further use into Excel...; High quality printing on every "
                        "Windows printer, including Acrobat PDFWriter.");
    f.Label1.SetCaption("Spacecraft trajectory analysis: orbits, thrust arcs and transfers");
    f.Label5.SetCaption("Lumav: low-thrust orbital manoeuvres, developed over several releases");
    f.Label6.SetCaption("Maintenance: see the README shipped with the program");
    f.Label4.SetCaption("Provided as is, without warranty of any kind");
    f.CmdJourJulien.Click = [] { JulianDayTool(); };
}

}  // namespace

std::string ReleaseNumber() {
    return FormatPattern(forms::App.Major(), "000") + FormatPattern(forms::App.Minor(), "000") +
           FormatPattern(forms::App.Revision(), "000");
}

std::string ReleaseTitle() { return forms::App.Title() + "  Release " + ReleaseNumber(); }

void InstallProgramAbout() { InstallAboutLoadRoutine(&ProgramAboutLoad); }

void ShowAbout() { frmAbout().SetVisible(true); }

void ShowHelpSummary() { frmHelp().SetVisible(true); }

FrmHelpForm& frmHelp() { return forms::FormInstance<FrmHelpForm>(); }

void UnloadHelp() { forms::Unload(frmHelp()); }

namespace {

// The small picture that closes the help when the pointer reaches it: a cross on a button face.
QImage ClosePicture() {
    QImage image(33, 33, QImage::Format_RGB32);
    image.fill(QColor(224, 224, 224));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawRect(0, 0, 32, 32);
    p.setPen(QPen(QColor(192, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(9, 9, 23, 23);
    p.drawLine(23, 9, 9, 23);
    return image;
}

}  // namespace

FrmHelpForm::FrmHelpForm() : Form("frmHelp") {
    SetCaption("Lumav Help !");
    SetVisible(false);
    SetBackColor(forms::vbWindowBackground);
    SetFont({"MS Sans Serif", 8.25, true, false, false});
    // Wider than first designed, so that the title shows whole and the help reads in lines of a
    // sentence or so instead of a few words.
    Move(105, 375, 5535, 7035);
    Texte1.SetMultiLine(true);
    Texte1.SetScrollBars(2);
    Texte1.SetFont({"Times New Roman", 9, false, false, false});
    Texte1.SetForeColor(0x00FF0000L);
    Texte1.SetText("Lumav\r\n");
    Texte1.Move(0, 0, 5415, 5880);
    Image1.SetBorderStyle(0);
    Image1.Move(4800, 5940, 495, 495);
    Image1.SetPicture(ClosePicture());
    Image1.SetToolTipText("Point here to close the help");
    // Never seen: it lies beyond the window's width, and stays hidden.
    Textexxx1.SetBorderStyle(0);
    Textexxx1.SetLocked(true);
    Textexxx1.SetMultiLine(true);
    Textexxx1.SetScrollBars(2);
    Textexxx1.SetText("Le programme Lumav possède \r\n3 commandes essentielles: \r\n");
    Textexxx1.Move(5640, 120, 2412, 8175);
    Textexxx1.SetVisible(false);

    Load = [this] { Form_Load(); };
    Image1.MouseMove = [this](int, int, double, double) { Hide(); };
}

void FrmHelpForm::Form_Load() {
    Texte1.SetForeColor(forms::vbBlue);
    const char* const lines[] = {
        "The program Lumav is featured with two main commands : ",
        "    a- The data set up 'Open Data',",
        "    b- The computation with immediate visualisation 'Run'.",
        " ",
        "The 'Run' is only active once the 'Data' are set up ",
        "",
        "The other main command is the termination of the software  'End' ",
        "",
        "One additional feature is provided in Options: 'Constellation' for orbit computation and its 3D three "
        "dimensional visualisation",
        "The other Options are: Results in text Files (which provides all the integration steps of the last "
        "computation) and this help ",
        ""};
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    text += ReleaseTitle();
    for (int i = 0; i < 17; ++i) text += "\r\n";
    Texte1.SetText(text);
}
