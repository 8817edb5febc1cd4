// The spreadsheet link settings file BonLumav.ini, which the program's link window and the drawing
// library both read and write: any bytes read by either give the same four values, the values
// written back read again the same, and a value survives its escaping whatever its bytes.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/forms/FrmGraphesLegacy.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "aDll/api/ExcelLink.h"
#include "aDll/api/LibraryStart.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"
#include "shared/LinkSettingsFile.h"

namespace {

using Values = LinkSettingsValues;

const Values kBefore{"before 0", "before 1", "before 2", "before 3"};

// The values as the program's link window reads them from the file.
Values ProgramReads() {
    ExcelExePath = kBefore[0];
    ExcelLinkWorkbook = kBefore[1];
    ExcelLinkSheet = kBefore[2];
    ExcelLinkRange = kBefore[3];
    frmGraphesLegacy().LoadLinkSettings();
    return {ExcelExePath, ExcelLinkWorkbook, ExcelLinkSheet, ExcelLinkRange};
}

// The values as the drawing library reads them from the same file.
Values LibraryReads() {
    LinkExcelPath = kBefore[0];
    LinkWorkbook = kBefore[1];
    LinkSheet = kBefore[2];
    LinkRange = kBefore[3];
    LoadExcelLinkConfig();
    return {LinkExcelPath, LinkWorkbook, LinkSheet, LinkRange};
}

std::string Listed(const Values& v) { return fuzz::Shown(v[0] + "|" + v[1] + "|" + v[2] + "|" + v[3]); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("written", std::string("\x00", 1) + LinkSettingsLine({"/usr/bin/localc", "book.xls", "Sheet1", "R1C1:R20C3"}) + "\r\n");
        fuzz::WriteSeed("escaped", std::string("\x00", 1) + "\"a%22b\",\"c%0D%0Ad\",\"100%25\",\"%zz\"\n");
        fuzz::WriteSeed("short", std::string("\x01", 1) + "\"only one\"");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const std::uint8_t mode = in.U8();
    const std::string bytes = in.Rest();
    forms::ResetForms();
    ResetDrawLibrary();
    ResetProgram();
    const std::string folder = fuzz::ScratchFolder() + "/work";
    ExcelLinkFolder = folder;
    LinkDirectory = folder;

    // Any text survives its escaping.
    if (mode & 1) FUZZ_CHECK(DecodeLinkValue(EncodeLinkValue(bytes)) == bytes, fuzz::Shown(bytes));

    const std::string path = folder + "/bonlumav.ini";
    fuzz::WriteFile(path, bytes);
    const Values program = ProgramReads();
    const Values library = LibraryReads();
    FUZZ_CHECK(program == library,
               fuzz::Shown(bytes) + ": the program reads " + Listed(program) + ", the library " + Listed(library));

    // Written back by the program, the file reads the same.
    if (frmGraphesLegacy().SaveLinkSettings()) {
        const Values again = ProgramReads();
        FUZZ_CHECK(again == program, fuzz::Shown(bytes) + ": read " + Listed(program) + ", after saving " + Listed(again));
    }
    forms::ResetForms();
    return 0;
}
