// The point file of a run (LumavCarT.dat) through the after-run passes: the post-processing replay in
// a chosen after-run view with a chosen line step, then the detailed text export. Any bytes (torn
// records, no header, NaNs, huge or zero radii) end both passes in a bounded time with nothing
// escaping but the runtime's own error; the passes trap their own errors and report them.
#include <memory>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/mainwindow/PostComputation.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/PostView.h"
#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/RecordingDraw.h"

namespace {

std::string Points(int count) {
    std::string out;
    PointRecord header;
    header.D[1] = 398600.4418e9;
    header.D[2] = 6378137;
    for (int i = 3; i <= 6; ++i) header.D[i] = 1.0;
    auto add = [&](const PointRecord& r) {
        const auto bytes = EncodeRecord(r);
        out.append(bytes.begin(), bytes.end());
    };
    add(header);
    for (int k = 0; k < count; ++k) {
        PointRecord p;
        p.D[1] = 7e6 + k;
        p.D[4] = 7500;
        p.D[7] = 1000 - 0.01 * k;
        p.D[8] = 10.0 * k;
        p.D[9] = 384400e3;
        add(p);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("every-tenth", fuzz::Writer().U8(3).Chunk("10").Bytes(Points(40)).Text());
        fuzz::WriteSeed("moon-view", fuzz::Writer().U8(7).Chunk("1").Bytes(Points(12)).Text());
        fuzz::WriteSeed("headless", fuzz::Writer().U8(1).Chunk("2").Bytes(Points(5).substr(PointRecordLength)).Text());
        std::exit(0);
    }
    SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const double view = in.U8() % 16;
    const std::string every = in.Chunk();
    const std::string points = in.Rest();

    forms::ResetForms();
    ResetProgram();
    const std::string folder = fuzz::ScratchFolder() + "/work";
    PointFilePath = folder + "/LumavCarT.dat";
    PolarFilePath = folder + "/LumavPol.xls";
    CartFilePath = folder + "/LumavCar.xls";
    CartTxvPath = folder + "/LumavCar.txv";
    LunTmpPath = folder + "/LumavLun.tmp";
    DPU.PerturbSwitch = "AVECPERTURB";
    RunFilesOpenedFlag = 1;
    fuzz::WriteFile(PointFilePath, points);
    auto draw = std::make_shared<RecordingDraw>();
    draw->keep = false;
    DrawingEngine = draw;
    // The after-run settings form, answered as a user would: a view and a line step.
    forms::SetModalHandler([&](forms::Form& f) {
        if (auto* w = dynamic_cast<FrmPostWorkForm*>(&f)) {
            FUZZ_RAISES_ONLY_RUNTIME(w->Texte7.SetText(every));
            PostViewMode = view;
        }
        f.Hide();
    });

    FUZZ_RAISES_ONLY_RUNTIME(post_traitement());
    rt::CloseAll();
    FUZZ_RAISES_ONLY_RUNTIME(WriteDetailedTextFile());
    rt::CloseAll();

    forms::SetModalHandler(nullptr);
    forms::ResetForms();
    DrawingEngine.reset();
    return 0;
}
