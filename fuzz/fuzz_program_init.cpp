// Lumav.ini as the program's start-up initialisation reads it from the working folder: any bytes
// (short files, missing lines, quotes, line ends of any kind, folders that do not exist) give a
// program that starts, with its folders and file paths set, and reading the file changes nothing
// in it. The same file read twice sets the same paths.
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"

namespace {

struct Paths {
    std::string data, tmp, points, polar, cart, station;
    bool operator==(const Paths&) const = default;
};

Paths Start() {
    forms::ResetForms();
    ResetProgram();
    InitProgram("again");
    rt::CloseAll();
    return {DataDirectory, TmpDirectory, PointFilePath, PolarFilePath, CartFilePath, StationName};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("sample",
                        "test station\r\n/nonexistent/spreadsheet\r\n.\r\n/xls_doc\r\n/data\r\n/tmp\r\n/LumavLun.tmp\r\n"
                        "/Results.doc\r\n/Res_Tmp.xls\r\n/LumavCarT.dat\r\n/LumavCar.xls\r\n/LumavCar.txv\r\n/LumavPol.xls\r\n");
        fuzz::WriteSeed("quoted", "\"pc, 1\"\n\"\"\n\"/missing folder\"\n\"/x\"\n");
        fuzz::WriteSeed("short", "station\r\n");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string ini = fuzz::ScratchFolder() + "/work/Lumav.ini";
    fuzz::WriteFile(ini, bytes);
    const Paths first = Start();
    // A file too short to hold anything is a first run, which writes a new one; any other is only read.
    if (bytes.size() > static_cast<std::size_t>(LumavIniMinimumLength))
        FUZZ_CHECK(fuzz::ReadFile(ini) == bytes, fuzz::Shown(bytes) + ": reading Lumav.ini changed it");
    FUZZ_CHECK(!first.points.empty() && first.points.rfind(first.data, 0) == 0, fuzz::Shown(bytes));
    const Paths again = Start();
    FUZZ_CHECK(again == first, fuzz::Shown(bytes) + ": the same file set other paths");
    return 0;
}
