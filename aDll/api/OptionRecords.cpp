/*
 * Stores the library's current option record DOP as fixed-length records of 356 bytes in
 * lumavop.set and reads them back. One field list, OptionFields, drives both encoding and
 * decoding, so the byte layout of a write always matches the layout of a read. EsEnreg writes DOP
 * at a checked record number and leaves the file as it was if the write fails. EslireDd clamps a
 * requested number to the records present and decodes that record into DOP. Both update the shared
 * record count and record number.
 */
#include "aDll/api/OptionRecords.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/IntegerRange.h"
#include "shared/NumberFormat.h"
#include "shared/RecordCodec.h"

namespace dll {
OptionRecord DOP;
rt::FixedArray<double, 1, 15> RecordCounts{};
double ReadSubRecordMode = 0;
double CurrentOptionRecord = 0;
std::string DllSettingsFolder;
}  // namespace dll

using namespace dll;

namespace fs = std::filesystem;

namespace {
// Encode and Decode both walk this one list, so the order of the calls is the order of the bytes
// in the file: adding or moving a field changes the reading and the writing together.
template <typename IO, typename R>
void OptionFields(IO& io, R& r) {
    using dbrecord::Field;
    Field(io, r.RecordNumber);
    Field(io, r.ViewAngles);
    Field(io, r.Text1);
    Field(io, r.Value52);
    Field(io, r.Value60);
    Field(io, r.AstreOpaque);
    Field(io, r.CubicProximity);
    Field(io, r.TimeStamp);
    Field(io, r.CubicViewFlag);
    Field(io, r.Title);
    Field(io, r.SkipWindow);
    Field(io, r.WaitSeconds);
    Field(io, r.Rest);
}

// Writing is allowed only when MasterOpenCode is missing or is the number 0; a text code or any
// other number refuses.
bool ReadWriteAllowed() { return MasterOpenCode.IsMissing() || (!MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 0); }

// Counts whole records only; a missing file or a size error gives 0. For example, a file of 800
// bytes holds 800 / 356 = 2 records.
long long FileRecords(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<long long>(size / OptionRecordLength);
}
}  // namespace

std::vector<std::uint8_t> EncodeOptionRecord(const OptionRecord& r) {
    return dbrecord::Encode(r, OptionRecordLength, [](auto& w, const OptionRecord& rec) { OptionFields(w, rec); });
}

void DecodeOptionRecord(std::span<const std::uint8_t> bytes, OptionRecord& r) {
    dbrecord::Decode(bytes, r, OptionRecordLength, [](auto& rd, OptionRecord& rec) { OptionFields(rd, rec); });
}

// A separator is added only when the folder lacks one; an empty folder gives the bare file name.
std::string dll::OptionRecordPath() {
    std::string folder = DllSettingsFolder;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + "lumavop.set";
}

// Kinds other than option records are ignored without a warning.
void dll::EsEnreg(double kind, double& recno) {
    if (kind != KindOption) return;
    const std::string path = OptionRecordPath();
    if (!ReadWriteAllowed()) {
        DllWarning(" Files attribut is probably Read only for " + path);
        return;
    }
    const long long count = FileRecords(path);
    double n = recno;
    // With 3 records in the file, recno 0 becomes 4 (an append) and recno −5 becomes 1. With recno
    // 2.5, nearbyint gives 2 under the default rounding to even.
    if (n == 0) n = static_cast<double>(count + 1);
    if (n < 1) n = 1;
    n = std::nearbyint(n);
    // A record beyond the one after the last would leave a hole of empty records (or a file of any
    // size): refused before the file is touched.
    const auto place = rt::IntegerIfInRange<std::int32_t>(n);
    // A NaN or out-of-range number gives no place. So does a number past the append position, such
    // as 6 in a file of 3 records. Either case sets recno to −2 and writes nothing.
    if (!place || *place > count + 1) {
        DllWarning("Record number " + GeneralNumber(recno) + " is outside the records 1 to " +
                   std::to_string(count + 1) + " of " + path + ": nothing was written.");
        recno = -2;
        return;
    }
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        DllWarning("_" + folder.string() + " has been created.");
    }
    // Taken before the open, because a random-mode open may create the file.
    const bool existed = rt::FileExists(path);
    // Through the runtime's record write: the record is written whole or the file is left as it was.
    int f = 0;
    try {
        f = rt::FreeFile();
        rt::Open(path, rt::OpenMode::Random, f, static_cast<int>(OptionRecordLength), rt::Access::ReadWrite);
    } catch (const rt::RuntimeError&) {
        DllWarning(" Files attribut is probably Read only for " + path);
        return;
    }
    // Set before encoding, so the stored record carries its own number.
    DOP.RecordNumber = *place;
    try {
        rt::Put(f, *place, EncodeOptionRecord(DOP));
        rt::Close(f);
    } catch (const rt::RuntimeError& e) {
        // The close has its own try, so a failing close cannot replace the original error that is
        // reported below.
        try {
            rt::Close(f);
        } catch (const rt::RuntimeError&) {
        }
        // A file this write created holds nothing: it goes, as it was not there.
        if (!existed && fs::file_size(path, ec) == 0 && !ec) fs::remove(path, ec);
        DllWarning("EsEnreg fail: record " + std::to_string(*place) + " could not be written in " + path + " (" +
                   e.what() + "); the file is as it was.");
        return;
    }
    // recno, the current record number and the count change only after a successful write; the
    // count is read again from the file size.
    recno = n;
    CurrentOptionRecord = n;
    RecordCounts[KindOption] = static_cast<double>(FileRecords(path));
}

void dll::EslireDd(double& recno, double& status, double kind) {
    if (kind != KindOption) return;
    const std::string path = OptionRecordPath();
    const long long count = FileRecords(path);
    // A mode above 1 (the View form loading) on an empty file stops at once. A mode above 0 takes
    // the record number from status; mode 0 copies recno into status.
    if (ReadSubRecordMode > 1 && count == 0) {
        status = -1;
        return;
    }
    if (ReadSubRecordMode > 0) recno = status;
    else status = recno;
    if (count == 0 || (recno == 0 && ReadSubRecordMode == 0)) {
        status = -1;
        return;
    }
    RecordCounts[KindOption] = static_cast<double>(count);
    if (std::isnan(recno)) {  // no record has that number
        status = -1;
        return;
    }
    // The number is clamped to the file: in a file of 3 records, 7 reads record 3 and 0.4 rounds
    // to 0, then reads record 1.
    double n = std::nearbyint(recno);
    if (n < 1) n = 1;
    else if (n > count) n = static_cast<double>(count);
    recno = n;
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(OptionRecordLength);
    // Record n starts at (n − 1) × 356 bytes, so record 3 starts at byte 712.
    f.seekg(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(OptionRecordLength));
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short or failed read leaves DOP untouched.
    if (!f) {
        DllWarning("_EslireDdfaute " + path);
        status = -1;
        return;
    }
    DecodeOptionRecord(bytes, DOP);
    // status receives the record number actually read, after clamping.
    status = n;
}

void ResetOptionRecords() {
    DOP = OptionRecord{};
    RecordCounts.Fill(0);
    ReadSubRecordMode = 0;
    CurrentOptionRecord = 0;
    DllSettingsFolder.clear();
}
