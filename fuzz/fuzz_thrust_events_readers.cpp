// The thrust events file as the pulses form reads it (the number of arcs and the first half arc it
// shows) and as the run reads it (the values the arcs are flown from): both must see the same
// numbers, whatever the line ends, comments and bytes of the file.
#include <cmath>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/NumberListFile.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"

namespace {

const char* const kNotRead = "not read";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("crlf", "$ header\r\n$DATE 21 3 2004 12 0 0\r\n1000 1600\r\n2000 2600\r\n");
        fuzz::WriteSeed("cr", "1000 1600\r2000 2600\r% 5 6\r");
        fuzz::WriteSeed("lf", "% c\n10 20\n; c\n30 40 50\n");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    forms::ResetForms();
    ResetProgram();
    DataDirectory = fuzz::ScratchFolder() + "/work";
    fuzz::WriteFile(DataDirectory + "/EVENTS.TXT", bytes);

    // The form, as when a case names the file.
    std::string arcs = kNotRead, halfArc = kNotRead;
    try {
        FrmPulsesForm& form = FrmPulses();
        form.Text1.SetText(kNotRead);
        form.Text6.SetText(kNotRead);
        form.Text18.SetText("EVENTS.TXT");
        form.ReadThrustEventsFile(false);
        arcs = form.Text1.Text();
        halfArc = form.Text6.Text();
    } catch (const rt::RuntimeError&) {
        arcs = halfArc = kNotRead;
    }
    forms::ResetForms();
    rt::CloseAll();

    // The run.
    rt::DynArray<double> values(1, static_cast<long>(bytes.size()) + 2);
    double count = 0;
    bool runRead = true;
    try {
        ReadNumberListFile("EVENTS.TXT", count, values, 1);
    } catch (const rt::RuntimeError&) {
        runRead = false;
    }
    rt::CloseAll();

    if (arcs == kNotRead) return 0;  // the form refused the file and said so
    FUZZ_CHECK(runRead, fuzz::Shown(bytes) + ": the form read it, the run cannot");
    FUZZ_CHECK(arcs == rt::CStr(std::floor(count / 2)),
               fuzz::Shown(bytes) + ": the form shows " + arcs + " arcs, the run reads " + rt::CStr(count) + " values");
    if (count >= 2) {
        const std::string runHalfArc = rt::CStr((values[2] - values[1]) / 60 / 2);
        FUZZ_CHECK(halfArc == runHalfArc,
                   fuzz::Shown(bytes) + ": the form shows a half arc of " + halfArc + ", the run flies " + runHalfArc);
    }
    return 0;
}
