#pragma once
// The main window's commands beside its dashboard: the detailed text export of the point file, the
// About and Help entries, and the hidden and test commands that the window carries but never shows.
// The main window derives from MainWindowCommandControls, so these controls are its own.
#include <string>

#include "LumavOrbital/output/PointRecords.h"
#include "platform/forms/Form.h"

class MainWindowCommandControls {
public:
    explicit MainWindowCommandControls(forms::Form* window);

    // The focus GM and radius boxes of the detailed text export, hidden until it runs.
    forms::Label Label2;
    forms::TextBox Text6;
    forms::Label Label1;
    forms::TextBox Text7;

    // Hidden buttons and boxes.
    forms::CheckBox Check1;   // "ppt", in Frame1
    forms::CheckBox Check2;   // "virgule en point", in Frame1
    forms::CommandButton CmdConfig;  // "Config. Data"
    forms::CommandButton Cmd3DD;     // "3DD"
    forms::CommandButton Command8;   // "Plot 3DD"
    forms::PictureBox img;

    // Menus.
    forms::Menu mnuFile;
    forms::Menu mnuSaveImg, mnuGEO, mnuTransGEOSpirJN, mnuSeparator1, mnucmd_TL, mnuTransMoonperi, mnuperi, mnuSPI,
        mnubrake, mnuTransMoonCont, mnuMoon, mnuSeparator2;
    // The Run menu sits between File and Options; its entries are the dashboard's (FrmDessin).
    forms::Menu mnuRunMenu, mnuSet_Data, mnuRun;
    forms::Menu mnuOptions;
    forms::Menu mnucreeFichClair, mnugraph3d;
    forms::Menu mnuHelp;
    forms::Menu mnuAPROPOS, mnuaidetout;

    // The pair of separator strings "virgule en point" sets; each run start puts back "." and ",".
    std::string PointSeparator = ".", CommaSeparator = ",";

protected:
    // Places the commands among the window's own controls and connects their handlers; the window
    // calls it at the end of its construction.
    void SetUpMainWindowCommands();
};

// ---- detailed text export ----
void mnucreeFichClair_Click();
// Rebuilds LumavPol.xls from the point file LumavCarT.dat. A point file with no header asks to
// confirm the GM and radius of the main window's boxes; Cancel changes no file. The table is
// written to a temporary file that replaces LumavPol.xls once it is whole. It reads the points into
// values of its own (the run's state stays as the run left it) and does nothing while a job runs.
// From its question to its end it is a job itself: nothing starts another job meanwhile, its wait
// on Pause included, and the window then offers again what it offered before it.
void WriteDetailedTextFile();
// The attitude quaternion of a thrust direction of elevation xi above the x-y plane and azimuth psi
// (degrees): the rotation turning the z axis onto it.
struct ExportQuaternion {
    double w, x, y, z;
};
ExportQuaternion ThrustDirectionQuaternion(double xiDeg, double psiDeg);

// ---- About and Help ----
// The program's load routine of the About window (title and release, the English feature lines).
void InstallProgramAbout();
// The release digits, "003012005" for version 3.12.5, and the title with them:
// "LumavOrbital  Release 003012005".
std::string ReleaseNumber();
std::string ReleaseTitle();
void ShowAbout();
void ShowHelpSummary();

// ---- hidden and test commands ----
// "*RESET*": the window and the run state back to a run start's.
void ResetMainWindowAndRun();
// "Some Tests": a test scene in drawing window 0.
void DrawTestScene();
// "Config. Data": the work folder chosen, every work path rebuilt under the current directory.
void ChooseWorkDirectory();
// "&SaveImage": the picture of the hidden picture box `img` saved as SavedImagePath().
void SaveImagePicture();
std::string SavedImagePath();
// The main window back to its design width; takes a mouse event's arguments and ignores them.
void RestoreMainWidth(int button, int shift, double x, double y);
void SetScenarioCode1();
// Two routines of the window that nothing calls and that do nothing; one takes a mouse event's
// arguments.
void NoAction();
void NoMouseAction(int button, int shift, double x, double y);
// The second propagation run drawn with `img` keeping its picture; a result row before it.
void RunMercuryToImage();
// The work paths under a folder.
void RebuildWorkPaths(const std::string& folder);
