/*
 * Starts the program once per process for the known modes. It sets fixed values, the Earth and
 * Moon constants and the unit vectors. It then picks a spreadsheet program and reads the settings
 * file in the current directory, or creates it on a first interactive start. The folders and file
 * paths are built from that file's base folder and names. Settings-file errors pass through
 * ReportedStep to SettingsFileFailure, which turns an interactive run into read-only mode. The
 * "Select" mode keeps the station name and returns before building paths, the chooser having set
 * the folders.
 */
#include "LumavOrbital/engine/ProgramInit.h"

#include <cstdlib>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

// Tried in order; the last one is the fallback when none exists.
const char* const SpreadsheetCandidates[3] = {"/usr/bin/libreoffice", "/usr/bin/localc", "/usr/bin/gnumeric"};

namespace {

constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 0;

// The suffixes and names of lines 4 to 13, in the order of the file.
struct SettingsNames {
    std::string xlsDoc = "/xls_doc", data = "/data", tmp = "/tmp";
    std::string lunTmp = "/LumavLun.tmp", resultsDoc = "/Results.doc", resTmp = "/Res_Tmp.xls",
                pointFile = "/LumavCarT.dat", cartFile = "/LumavCar.xls", cartTxv = "/LumavCar.txv",
                polarFile = "/LumavPol.xls";
    std::string* Line(int n) {
        std::string* lines[] = {&xlsDoc, &data, &tmp, &lunTmp, &resultsDoc, &resTmp, &pointFile, &cartFile, &cartTxv,
                                &polarFile};
        return n >= 4 && n <= 13 ? lines[n - 4] : nullptr;
    }
};

std::string UserLoginName() {
    // The first non-empty variable wins; "user" when all are missing or empty.
    for (const char* var : {"USER", "LOGNAME", "USERNAME"})
        if (const char* v = std::getenv(var); v != nullptr && *v != '\0') return v;
    return "user";
}

// The working folder without a trailing separator (the root gives "").
std::string BaseDirectory(std::string dir) {
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

// A refused settings file turns the program to read-only mode; a write-protected one says so.
void SettingsFileFailure(const std::exception& e) {
    const auto* err = dynamic_cast<const rt::RuntimeError*>(&e);
    // Only runtime errors with a permission or path-access number count as refused; any other
    // failure still turns interactive mode read-only below.
    const bool refused = err != nullptr && (err->Number() == rt::ErrPermissionDenied || err->Number() == rt::ErrPathFileAccess);
    if (refused && RunMode == RunModes::Interactive)
        UserWarning(std::string(e.what()) +
                    "File  .INI is stamped Read Only.   Please correct... The software will now run in CDROM "
                    "mode..........directory :......." +
                    rt::CurDir() + "/Lumav.ini");
    if (RunMode == RunModes::Interactive) RunMode = RunModes::ReadOnlyData;
}

// The first start's settings file could not be written for another cause (a full disk): said, naming
// the file; nothing is left of it, so the next start asks again.
void FirstSettingsFileFailure(const std::exception& e) {
    const auto* err = dynamic_cast<const rt::RuntimeError*>(&e);
    const bool refused = err != nullptr && (err->Number() == rt::ErrPermissionDenied || err->Number() == rt::ErrPathFileAccess);
    // A refusal is reported by SettingsFileFailure instead, so each cause gives one warning.
    if (!refused) UserWarning("The settings file " + rt::CurDir() + "/Lumav.ini cannot be written: " + e.what());
    SettingsFileFailure(e);
}

}  // namespace

void InitProgram(const std::string& mode) {
    const bool known = mode == "init" || mode == "info" || mode == "Select";
    // Any other mode text runs the set-up again even after the first time.
    if (InitDoneFlag == 1 && known) return;
    InitDoneFlag = 1;

    QuietStep([] {
        // Each part is written with three digits: 1, 0, 0 give "001000000".
        VersionText = FormatPattern(kVersionMajor, "000") + FormatPattern(kVersionMinor, "000") +
                      FormatPattern(kVersionRevision, "000");
        DDA.BuiltWith = std::string(ProgramTitle) + " Release: " + VersionText;
    });
    ReferenceDate = 33239.0 + 3676.0 / 86400.0;
    StateSize = 8;
    QuietStep([] {
        std::string parent;
        double period = 0, num = 0, moonGM = 0;
        TypeSelectionPlanete("Terre", EarthGM, EarthRadius, parent, period, num);
        // Only the Moon's radius is kept; its GM goes into a local.
        TypeSelectionPlanete("Lune", moonGM, MoonRadius, parent, period, num);
    });
    UnitX = Vec3{{1, 0, 0}};
    UnitY = Vec3{{0, 1, 0}};
    UnitZ = Vec3{{0, 0, 1}};
    ZeroVector = Vec3{};

    // The spreadsheet program: the first one installed, else the last candidate (the settings file
    // may name another).
    std::string spreadsheet = SpreadsheetCandidates[2];
    for (const char* candidate : SpreadsheetCandidates)
        if (rt::FileExists(candidate)) {
            spreadsheet = candidate;
            break;
        }
    ExcelExePath = spreadsheet;

    // Ties the three leading lines plus the ten SettingsNames lines to the count used by the
    // reader and the writer.
    static_assert(LumavIniLineCount == 13);
    std::string base = BaseDirectory(rt::CurDir());
    SettingsNames names;
    if (mode != "Select") {
        QuietStep([&] { Panel().ShowCurrentDirectory(base + "          is the Current Dir"); });
        StationName = "pc_1.4_GHz";
    }
    const std::string iniPath = rt::CurDir() + "/Lumav.ini";

    // Closes any handle left open on the file number before it is reopened.
    ReportedStep(SettingsFileFailure, [] { rt::Close(LumavIniFileNumber); });
    ReportedStep(SettingsFileFailure, [&] {
        if (RunMode != RunModes::Interactive) return;
        // Opening for append creates an absent file, so the input open below can succeed; only
        // interactive runs do this.
        rt::Open(iniPath, rt::OpenMode::Append, LumavIniFileNumber);
        rt::Close(LumavIniFileNumber);
    });
    long long length = 0;
    ReportedStep(SettingsFileFailure, [&] {
        rt::Open(iniPath, rt::OpenMode::Input, LumavIniFileNumber);
        length = rt::LOF(LumavIniFileNumber);
    });
    // A file no longer than the minimum is treated as absent, which leads to the first-start
    // branch.
    if (length > LumavIniMinimumLength) {
        std::vector<std::string> lines;
        ReportedStep(SettingsFileFailure, [&] {
            const std::string text = rt::InputChars(LumavIniFileNumber, static_cast<long>(length));
            lines = ParseLumavIni(rt::ToCp1252(text));
        });
        // Lines missing from a short file give nullptr, and their defaults stay.
        auto line = [&](int n) -> const std::string* { return n <= static_cast<int>(lines.size()) ? &lines[n - 1] : nullptr; };
        StationName = std::string(8, ' ');
        if (const std::string* v = line(1)) StationName = *v;
        // A program named in the file is taken only when it exists; it is started later with an
        // argument list, never through a shell.
        if (const std::string* v = line(2); v != nullptr && !rt::FileExists(ExcelExePath) && rt::FileExists(*v))
            ExcelExePath = *v;
        // The saved folder is asked about only when the current base folder does not exist; the
        // saved value is offered as the default, and the answer replaces base for this start only.
        if (const std::string* v = line(3); v != nullptr && !DirExists(base)) {
            const std::string answer =
                InputBox("In the file " + rt::CurDir() + "/Lumav.ini" +
                             " the saved information present a problem : Directory  *do not exist* problem: could you "
                             "check the full name of that directory, including the first letter of the drive and "
                             "correct it.",
                         "Error in  the file " + std::string("Lumav.ini"), *v);
            base = BaseDirectory(answer);
        }
        for (int n = 4; n <= LumavIniLineCount; ++n)
            if (const std::string* v = line(n)) *names.Line(n) = *v;
        // A file with fewer lines than it should have leaves the program in read-only mode.
        if (static_cast<int>(lines.size()) < LumavIniLineCount && RunMode == RunModes::Interactive)
            RunMode = RunModes::ReadOnlyData;
    } else {
        // Only an interactive start asks for a station name and writes the file; other modes go on
        // with the defaults.
        if (RunMode == RunModes::Interactive) {
            StationName = InputBox("You use this program for the first time, or you have deleted the file Lumav.ini" +
                                       std::string(". Because the results depends on the data base on that PC station, "
                                                   "please type a name for that station") +
                                       "   For example n° of the PC station, etc..",
                                   "Initialisation LumavOrbital", UserLoginName() + "_pc_1.b_GHz");
            ReportedStep(FirstSettingsFileFailure, [&] {
                rt::Close(LumavIniFileNumber);
                std::array<std::string, LumavIniLineCount> values;
                values[0] = StationName;
                values[1] = ExcelExePath;
                values[2] = base;
                for (int n = 4; n <= LumavIniLineCount; ++n) values[n - 1] = *names.Line(n);
                // Written whole: a file cut short would put the next start in read-only mode.
                std::string text;
                // Each line is converted to code page 1252 and ended with CR LF, as the reader
                // expects.
                for (const std::string& v : values) text += rt::ToCp1252(v) + rt::CrLf;
                rt::WriteWholeFile(iniPath, text);
            });
        }
    }
    ReportedStep(SettingsFileFailure, [] { rt::Close(LumavIniFileNumber); });

    // A trailing space is appended, and ExcelCommand receives the same text.
    ExcelExePath += " ";
    ExcelCommand = ExcelExePath;

    if (mode == "Select") return;  // the chooser has set the folders itself
    // Each folder is the base folder plus a name from the file. Res_TmpApogee, LumavCar.tmp and
    // LumavEcc keep fixed names.
    XlsDocDirectory = base + names.xlsDoc;
    DataDirectory = base + names.data;
    TmpDirectory = base + names.tmp;
    PointFilePath = DataDirectory + names.pointFile;
    LunTmpPath = DataDirectory + names.lunTmp;
    ResultsDocPath = XlsDocDirectory + names.resultsDoc;
    ResTmpPath = XlsDocDirectory + names.resTmp;
    ResTmpApogeePath = XlsDocDirectory + "/Res_TmpApogee.xls";
    CartFilePath = XlsDocDirectory + names.cartFile;
    CartTxvPath = XlsDocDirectory + names.cartTxv;
    CartTmpPath = XlsDocDirectory + "/LumavCar.tmp";
    PolarFilePath = XlsDocDirectory + names.polarFile;
    EccFilePath = XlsDocDirectory + "/LumavEcc.xls";
}
