// The drawing library's view-option records (lumavop.set) through its View form: any file is loaded,
// every record browsed with the form's bar and the shown record saved, appended and saved again.
// Nothing may escape but the runtime's own error, no conversion may overflow, and a save writes
// within the file or appends one record: the file never grows by more than the records saved.
#include <algorithm>
#include <filesystem>

#include "aDll/api/FrmOptions.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/api/OptionRecords.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"

namespace {

std::string Record(std::int32_t number, double waitSeconds, double cubic) {
    OptionRecord r;
    r.RecordNumber = number;
    r.ViewAngles[1] = 30;
    r.ViewAngles[2] = 20;
    r.Text1 = "1";
    r.CubicProximity = 1;
    r.CubicViewFlag = cubic;
    r.Title = "fuzz";
    r.WaitSeconds = waitSeconds;
    const auto bytes = EncodeOptionRecord(r);
    return std::string(bytes.begin(), bytes.end());
}

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : n;
}

// Loads the form (which reads the records), browses a few records with the bar, saves the shown
// record in its place, appends it, and validates the form.
void LoadBrowseAndSave() {
    FrmOptionsForm& v = FrmOptions();
    const int last = std::min(v.DéfilementH4.Max(), v.DéfilementH4.Min() + 8);
    for (int k = v.DéfilementH4.Min(); k <= last; ++k) v.DéfilementH4.SetValue(k);
    v.Coche3.SetValue(forms::vbChecked);
    v.Commande1.RaiseClick();
    v.Coche3.SetValue(forms::vbUnchecked);
    v.Commande1.RaiseClick();
    v.Commande3.RaiseClick();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("one", Record(1, 1, 0));
        fuzz::WriteSeed("three", Record(1, 1, 0) + Record(2, 2.5, 1) + Record(3, 0, 0));
        fuzz::WriteSeed("torn", Record(1, 1, 0) + "partial record");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = fuzz::ScratchFolder() + "/draw";
    fuzz::MakeFolder(folder);
    const std::string file = folder + "/lumavop.set";
    fuzz::WriteFile(file, bytes);
    forms::ResetForms();
    rt::ResetRuntime();
    ResetDrawLibrary();
    SaveSetting(DrawSettingsApp(), "SettingsDirs", "directory", folder);

    // The records there were (a torn one counted whole), the first one the load may write, and one
    // for each save.
    std::uintmax_t limit = (size / OptionRecordLength + 2) * OptionRecordLength;
    limit += 2 * OptionRecordLength;
    FUZZ_RAISES_ONLY_RUNTIME(LoadBrowseAndSave());
    FUZZ_CHECK(SizeOf(file) <= limit, fuzz::Shown(bytes.substr(0, 64)) + ": lumavop.set grew to " +
                                          std::to_string(SizeOf(file)) + " bytes from " + std::to_string(size));
    forms::ResetForms();
    rt::CloseAll();
    return 0;
}
