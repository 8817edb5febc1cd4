// The number-list file read two ways: the run's file reader (line by line, as Line Input splits
// them) and the text reader of the same bytes. Both skip the same comment lines and read the same
// numbers, whatever the line ends; a reader may raise only the runtime's own error (a number beyond
// a Double), and then both do.
#include <cmath>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/output/NumberListFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Runtime.h"

namespace {

bool SameNumbers(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("crlf", "% events\r\n1000 1600\r\n2000 2600\r\n; end\r\n");
        fuzz::WriteSeed("cr", "1000 1600\r2000 2600\r% 5 6\r");
        fuzz::WriteSeed("lf", "$ header\n  1.5e3   -2 abc 7x\n\n;c\n3\n");
        std::exit(0);
    }
    DataDirectory = fuzz::ScratchFolder() + "/work";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<double> text;
    bool textRaised = false;
    try {
        text = ParseNumberListText(bytes);
    } catch (const rt::RuntimeError&) {
        textRaised = true;
    }
    fuzz::WriteFile(DataDirectory + "/list.txt", bytes);
    // Room for every value the text can hold, so that only the reading itself can fail.
    rt::DynArray<double> values(1, static_cast<long>(bytes.size()) + 2);
    double count = -1;
    bool fileRaised = false;
    try {
        ReadNumberListFile("list.txt", count, values, 1);
    } catch (const rt::RuntimeError&) {
        fileRaised = true;
    }
    rt::CloseAll();
    FUZZ_CHECK(fileRaised == textRaised, fuzz::Shown(bytes));
    if (fileRaised) return 0;
    std::vector<double> file;
    for (long i = 1; i <= static_cast<long>(count); ++i) file.push_back(values[i]);
    FUZZ_CHECK(SameNumbers(file, text), fuzz::Shown(bytes) + ": the file reader read " + std::to_string(file.size()) +
                                            " values, the text reader " + std::to_string(text.size()));
    return 0;
}
