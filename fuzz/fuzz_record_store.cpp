// The mission database over arbitrary record files of every kind, through the store's own entry
// points: single reads in each read mode, case selection with the top-up of extension files, writes
// and appends of whole cases, and the copy of cases into another folder. Checked after every step:
// a record read re-encodes to the bytes on file; reads change no file; the top-up only appends whole
// copies; writes change exactly their record; a copy leaves the source and the memory as they were.
// The store traps its own failures, so nothing may leave any of these routines.
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordBuffer.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/RunState.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"

namespace {

struct Kind {
    int number;
    const char* file;
    std::size_t length;
};
// The record files of the database and their record lengths.
constexpr Kind kKinds[] = {{5, "lumavda", 760},   {6, "lumavma", 404},   {7, "lumavop", 356},
                           {8, "lumavco", 396},   {9, "lumavel", 420},   {10, "lumavpu", 892},
                           {11, "lumavn11", 4404}, {12, "lumavn12", 4404}, {13, "lumavn13", 4404},
                           {14, "lumavn14", 4404}};

const Kind& KindOf(int k) { return kKinds[k - 5]; }

std::string Db() { return fuzz::ScratchFolder() + "/db"; }
std::string Other() { return fuzz::ScratchFolder() + "/copy"; }
std::string PathIn(const std::string& folder, int k) { return folder + "/" + KindOf(k).file + ".set"; }

using Files = std::map<int, std::string>;  // kind -> bytes, missing files absent

Files Snapshot(const std::string& folder) {
    Files files;
    for (const Kind& k : kKinds)
        if (fuzz::Exists(PathIn(folder, k.number))) files[k.number] = fuzz::ReadFile(PathIn(folder, k.number));
    return files;
}

long long Count(const Files& files, int k) {
    auto it = files.find(k);
    return it == files.end() ? 0 : static_cast<long long>(it->second.size() / KindOf(k).length);
}

std::string RecordOf(const Files& files, int k, long long n) {
    return files.at(k).substr(static_cast<std::size_t>(n - 1) * KindOf(k).length, KindOf(k).length);
}

template <typename R>
std::string Bytes(const R& record) {
    const std::vector<std::uint8_t> b = EncodeRecord(record);
    return std::string(b.begin(), b.end());
}

// The in-memory record of a kind as it would go to file.
std::string Current(int k) {
    switch (k) {
        case 5: return Bytes(DDA);
        case 6: return Bytes(DMA);
        case 7: return Bytes(DOP);
        case 8: return Bytes(DCO);
        case 9: return Bytes(DEL);
        case 10: return Bytes(DPU);
        default: return Bytes(DN[k]);
    }
}

std::map<int, std::string> Memory() {
    std::map<int, std::string> m;
    for (const Kind& k : kKinds) m[k.number] = Current(k.number);
    return m;
}

std::string BufferedBytes() {
    std::string s = Bytes(BufferedCase.DDA) + Bytes(BufferedCase.DOP) + Bytes(BufferedCase.DMA) + Bytes(BufferedCase.DCO) +
                    Bytes(BufferedCase.DEL) + Bytes(BufferedCase.DPU);
    for (long k = 11; k <= 14; ++k) s += Bytes(BufferedCase.DN[k]);
    return s;
}

std::string Num(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

std::int32_t NumberField(const std::string& record) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[static_cast<std::size_t>(i)])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

std::int32_t FieldAt(const std::string& record, std::size_t offset) { return NumberField(record.substr(offset, 4)); }

// A record number as callers pass them: mostly near the file, sometimes anything.
double RecordNumber(fuzz::Reader& in) {
    const std::uint8_t how = in.U8();
    switch (how % 8) {
        case 0: return in.Double();
        case 1: return std::numeric_limits<double>::quiet_NaN();
        case 2: return (how & 0x80) ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        case 3: return 0.5 + (how >> 3) % 6;
        default: return static_cast<double>(static_cast<int>(in.U8() % 24) - 3);
    }
}

// The read the store must make of kind k for a number: the record clamped to 1 .. count and rounded,
// or none (an unknown kind, no whole record on file, record 0 in mode 0, no number).
struct ExpectedRead {
    bool reads = false;
    double clamped = 0;
    long long record = 0;
};

ExpectedRead Expect(const Files& files, int k, double number, bool modeZeroWithZero) {
    ExpectedRead e;
    if (k < 5 || k > 14 || Count(files, k) == 0 || modeZeroWithZero || std::isnan(number)) return e;
    const auto count = static_cast<double>(Count(files, k));
    e.reads = true;
    e.clamped = number < 1 ? 1 : (number > count ? count : number);
    e.record = static_cast<long long>(std::nearbyint(e.clamped));
    return e;
}

void CheckMemoryHolds(int k, const ExpectedRead& e, const Files& files, const std::map<int, std::string>& before,
                      const std::string& what) {
    if (e.reads) {
        FUZZ_CHECK(Current(k) == RecordOf(files, k, e.record),
                   what + ": kind " + std::to_string(k) + " record " + std::to_string(e.record) + " does not re-encode to its bytes");
    } else {
        FUZZ_CHECK(Current(k) == before.at(k), what + ": kind " + std::to_string(k) + " changed without a read");
    }
}

void CheckUnchanged(const Files& before, const Files& after, const std::string& what, std::initializer_list<int> except = {}) {
    for (const Kind& k : kKinds) {
        if (std::find(except.begin(), except.end(), k.number) != except.end()) continue;
        const bool had = before.count(k.number), has = after.count(k.number);
        FUZZ_CHECK(had == has && (!had || before.at(k.number) == after.at(k.number)),
                   what + ": file of kind " + std::to_string(k.number) + " changed");
    }
}

// One read through EslireDd.
void SingleRead(fuzz::Reader& in) {
    const int k = 4 + in.U8() % 12;  // 4 and 15 name no record file
    const double mode = in.U8() % 3;
    double recno = RecordNumber(in);
    double status = RecordNumber(in);
    const Files files = Snapshot(Db());
    const auto before = Memory();
    const double number = mode > 0 ? status : recno;
    const ExpectedRead e = Expect(files, k, number, mode == 0 && recno == 0);
    ReadSubRecordMode = mode;
    const double statusIn = status;
    EslireDd(recno, status, k);
    const std::string what = "EslireDd(" + Num(number) + ", kind " + std::to_string(k) + ", mode " + Num(mode) + ")";
    CheckUnchanged(files, Snapshot(Db()), what);
    if (k >= 5 && k <= 14) CheckMemoryHolds(k, e, files, before, what);
    for (const Kind& other : kKinds)
        if (other.number != k) FUZZ_CHECK(Current(other.number) == before.at(other.number), what + " changed another record");
    if (e.reads) {
        FUZZ_CHECK(recno == e.clamped, what + " left " + Num(recno));
        FUZZ_CHECK(RecordCounts[k] == static_cast<double>(Count(files, k)), what + " counted " + Num(RecordCounts[k]));
        FUZZ_CHECK(mode > 0 ? status == statusIn : status == number, what + " status " + Num(status));
    } else {
        FUZZ_CHECK(status == -1, what + " read nothing but left status " + Num(status));
        if (k >= 5 && k <= 14 && Count(files, k) == 0) FUZZ_CHECK(RecordCounts[k] == 0, what + ": count of an empty file");
    }
    ReadSubRecordMode = 0;
}

// A case selected (or only its sub-records read): every record read re-encodes to its file, the
// numbers of the case stay, and only the extension files change, by whole copies appended.
void Selection(fuzz::Reader& in, bool whole) {
    const Files files = Snapshot(Db());
    const auto before = Memory();
    std::string what;
    if (whole) {
        const double n = RecordNumber(in);
        what = "ReadSelectedCase(" + Num(n) + ")";
        ReadSelectedCase(n);
        const ExpectedRead master = Expect(files, 5, n, n == 0);
        CheckMemoryHolds(5, master, files, before, what);
        FUZZ_CHECK(CurrentSubRecordNumbers.Focus == DDA.FocusNumber && CurrentSubRecordNumbers.Config == DDA.ConfigNumber &&
                       CurrentSubRecordNumbers.Orbit == DDA.OrbitNumber && CurrentSubRecordNumbers.Manoeuvre == DDA.ManoeuvreNumber,
                   what + ": the case's numbers are not its master record's");
    } else {
        CurrentSubRecordNumbers.Focus = in.I32() >> (in.U8() % 32);
        CurrentSubRecordNumbers.Config = in.I32() >> (in.U8() % 32);
        CurrentSubRecordNumbers.Orbit = in.I32() >> (in.U8() % 32);
        CurrentSubRecordNumbers.Manoeuvre = in.I32() >> (in.U8() % 32);
        what = "ReadCaseSubRecords";
        ReadCaseSubRecords();
    }
    const SubRecordNumbers numbers = CurrentSubRecordNumbers;
    const Files after = Snapshot(Db());
    CheckUnchanged(files, after, what, {11, 12, 13});
    FUZZ_CHECK(ReadSubRecordMode == 0, what + " left read mode " + Num(ReadSubRecordMode));

    const std::pair<int, double> subs[] = {{7, numbers.Focus}, {8, numbers.Config}, {9, numbers.Orbit}, {10, numbers.Manoeuvre}};
    for (const auto& [k, number] : subs) CheckMemoryHolds(k, Expect(files, k, number, false), files, before, what);
    for (const auto& [base, number] : subs) {
        if (base == 7) continue;
        const int ext = base + 3;
        const std::string pair = what + ": extension " + std::to_string(ext);
        const long long had = Count(files, ext), has = Count(after, ext), baseCount = Count(files, base);
        // Whole records already on file stay; the top-up brings the file up to its base's count.
        if (had > 0) FUZZ_CHECK(after.at(ext).compare(0, static_cast<std::size_t>(had) * 4404, files.at(ext), 0,
                                                      static_cast<std::size_t>(had) * 4404) == 0,
                                pair + " lost records");
        FUZZ_CHECK(has == std::max(had, baseCount), pair + " holds " + std::to_string(has) + " records, base " +
                                                        std::to_string(baseCount) + ", had " + std::to_string(had));
        if (has > 0) FUZZ_CHECK(after.at(ext).size() % 4404 == 0 || has == had, pair + " left a partial record");
        for (long long j = had + 1; j <= has; ++j) {
            const std::string added = RecordOf(after, ext, j);
            FUZZ_CHECK(NumberField(added) == j, pair + ": appended record " + std::to_string(j) + " numbered " +
                                                    std::to_string(NumberField(added)));
            FUZZ_CHECK(added.substr(4) == RecordOf(after, ext, has).substr(4), pair + ": appended records differ");
        }
        CheckMemoryHolds(ext, Expect(after, ext, number, false), after, before, pair);
    }
}

// A write of the record in memory: exactly its record changes, or nothing when the store refuses.
void Write(fuzz::Reader& in) {
    const int k = 4 + in.U8() % 12;
    const double asked = RecordNumber(in);
    const std::uint8_t how = in.U8();
    if (how & 0x80) fuzz::RemoveTree(Db());  // the folder is made again by the write
    const Files files = Snapshot(Db());
    const bool known = k >= 5 && k <= 14;
    const long long count = known ? Count(files, k) : 0;
    // The record written: 0 appends, below 1 is record 1; beyond a Long there is no such record.
    const double n = asked == 0 ? static_cast<double>(count + 1) : asked < 1 ? 1 : std::nearbyint(asked);
    const double runMode = how % 5 == 0 ? 0.5 : how % 7 == 0 ? 1 : 0;
    const bool refused = !known || runMode != 0 || !(n <= 2147483647.0);
    // A record far past the end makes a sparse file of terabytes: valid, but not for every input.
    if (!refused && n > static_cast<double>(count + 64)) {
        fuzz::MakeFolder(Db());
        return;
    }
    RunMode = runMode;
    double recno = asked;
    EsEnreg(k, recno);
    RunMode = 0;
    const Files after = Snapshot(Db());
    const std::string what = "EsEnreg(kind " + std::to_string(k) + ", " + Num(asked) + ", run mode " + Num(runMode) + ")";
    if (refused) {
        FUZZ_CHECK(recno == -2, what + " was not refused");
        CheckUnchanged(files, after, what);
        fuzz::MakeFolder(Db());
        return;
    }
    FUZZ_CHECK(recno == asked || (std::isnan(recno) && std::isnan(asked)), what + " left " + Num(recno));
    const std::size_t length = KindOf(k).length;
    const auto record = static_cast<long long>(n);
    std::string expected = files.count(k) ? files.at(k) : std::string();
    const std::size_t end = static_cast<std::size_t>(record) * length;
    if (expected.size() < end) expected.resize(end, '\0');
    const std::string inMemory = Current(k);
    FUZZ_CHECK(NumberField(inMemory) == record, what + ": the record in memory is numbered " + std::to_string(NumberField(inMemory)));
    expected.replace(end - length, length, inMemory);
    FUZZ_CHECK(after.count(k) && after.at(k) == expected, what + ": the file is not the old one with record " + std::to_string(record));
    CheckUnchanged(files, after, what, {k});
    FUZZ_CHECK(RecordCounts[k] == static_cast<double>(expected.size() / length), what + ": count");
}

// The case in memory buffered and appended as a new case.
void AppendCase(fuzz::Reader&) {
    const Files files = Snapshot(Db());
    BufferCurrentRecords();
    AppendBufferedRecords();
    const Files after = Snapshot(Db());
    const std::string what = "AppendBufferedRecords";
    CheckUnchanged(files, after, what, {5, 7, 8, 9, 10, 11, 12, 13, 14});
    for (int k : {5, 7, 8, 9, 10, 11, 12, 13, 14})
        FUZZ_CHECK(Count(after, k) == Count(files, k) + 1, what + ": kind " + std::to_string(k) + " holds " +
                                                               std::to_string(Count(after, k)) + " records");
    const std::string master = RecordOf(after, 5, Count(after, 5));
    // The new master record points at the sub-records written with it.
    FUZZ_CHECK(FieldAt(master, 196) == Count(after, 8) && FieldAt(master, 200) == Count(after, 7) &&
                   FieldAt(master, 204) == Count(after, 9) && FieldAt(master, 212) == Count(after, 10),
               what + ": the new case points elsewhere");
}

// Cases copied into another folder: the source and the memory stay as they were; the other folder
// gains one case per master record of the range, each pointing at sub-records it holds.
void CopyCases(fuzz::Reader& in) {
    const std::uint8_t how = in.U8();
    std::string target;
    bool same = false;
    switch (how % 7) {
        case 0: target = Db(); same = true; break;
        case 1: target = " " + Db() + " "; same = true; break;
        case 2: target = Other() + "/missing/deeper"; break;
        case 3: target = Db() + "/./"; same = true; break;  // the same folder, only by the file system
        default: target = Other(); break;
    }
    if (how & 0x40) fuzz::MakeFolder(Other());
    double first = static_cast<int>(in.U8() % 20) - 2;
    double last = static_cast<int>(in.U8() % 20) - 2;
    DatabaseRecordCount = in.U8() % 12;
    const double keptCount = DatabaseRecordCount;
    const Files source = Snapshot(Db());
    const Files other = Snapshot(Other());
    const auto memory = Memory();
    const std::string buffered = BufferedBytes();
    const SubRecordNumbers numbers = CurrentSubRecordNumbers;
    const auto counts = RecordCounts;
    const std::string folder = DataDirectory;
    const double lastWrite = LastWriteCount;

    const double firstIn = first, lastIn = last;
    std::string newDir = target;
    CopyRecordsToDirectory(newDir, first, last);
    const std::string what = "CopyRecordsToDirectory(" + target + ", " + Num(firstIn) + ", " + Num(lastIn) + ") of " + Num(keptCount);

    CheckUnchanged(source, Snapshot(Db()), what);
    FUZZ_CHECK(Memory() == memory && BufferedBytes() == buffered && CurrentSubRecordNumbers == numbers &&
                   RecordCounts == counts && DataDirectory == folder && LastWriteCount == lastWrite &&
                   DatabaseRecordCount == keptCount,
               what + ": the memory is not as it was");
    const Files copied = Snapshot(Other());
    if (same || target != Other()) {
        CheckUnchanged(other, copied, what);
        return;
    }
    long long cases = 0;
    if (Count(source, 5) > 0)
        for (double n = std::max(first, 1.0); n <= last; n += 1) ++cases;
    FUZZ_CHECK(Count(copied, 5) == Count(other, 5) + cases,
               what + ": " + std::to_string(Count(copied, 5) - Count(other, 5)) + " cases copied, " + std::to_string(cases) + " in the range");
    for (long long m = Count(other, 5) + 1; m <= Count(copied, 5); ++m) {
        const std::string master = RecordOf(copied, 5, m);
        const std::pair<std::size_t, int> pointers[] = {{196, 8}, {200, 7}, {204, 9}, {212, 10}};
        for (const auto& [offset, k] : pointers) {
            const std::int32_t p = FieldAt(master, offset);
            FUZZ_CHECK(p >= 1 && p <= Count(copied, k), what + ": copied case " + std::to_string(m) + " points at record " +
                                                             std::to_string(p) + " of kind " + std::to_string(k));
        }
    }
}

// A record decoded from any bytes re-encodes to them.
void Codec(fuzz::Reader& in) {
    const int k = 5 + in.U8() % 10;
    std::string bytes = in.Bytes(KindOf(k).length);
    bytes.resize(KindOf(k).length, '\0');
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    switch (k) {
        case 5: DecodeRecord(span, DDA); break;
        case 6: DecodeRecord(span, DMA); break;
        case 7: DecodeRecord(span, DOP); break;
        case 8: DecodeRecord(span, DCO); break;
        case 9: DecodeRecord(span, DEL); break;
        case 10: DecodeRecord(span, DPU); break;
        default: DecodeRecord(span, DN[k]); break;
    }
    FUZZ_CHECK(Current(k) == bytes, "kind " + std::to_string(k) + ": " + fuzz::Shown(bytes) + " re-encodes differently");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    for (const Kind& k : kKinds)
        if (RecordLengthOfKind(k.number) != k.length) fuzz::Fail("record length", std::to_string(k.number));
    if (fuzz::SeedFolder()) {
        // A database of two cases, every file present, written by the store itself.
        ResetRecordStore();
        RunMode = 0;
        const std::string seedDb = fuzz::ScratchFolder() + "/seed";
        fuzz::MakeFolder(seedDb);
        DataDirectory = seedDb;
        for (int c = 1; c <= 2; ++c) {
            DDA.Title = "Case " + std::to_string(c) + " \xC3\xA9t\xC3\xA9";
            DOP.Text1 = "Focus";
            DCO.RecordNumber = c;
            DN[11].Names[1] = "Extra";
            DN[11].Values[1] = 0.5 * c;
            BufferCurrentRecords();
            AppendBufferedRecords();
        }
        double recno = 0;
        EsEnreg(6, recno);
        auto files = Snapshot(seedDb);
        auto seed = [&](const char* name, std::initializer_list<int> present, auto&& ops) {
            fuzz::Writer w;
            for (const Kind& k : kKinds) {
                const bool has = std::find(present.begin(), present.end(), k.number) != present.end() && files.count(k.number);
                w.U8(has ? 1 : 0);
                if (has) w.Chunk(files[k.number]);
            }
            ops(w);
            fuzz::WriteSeed(name, w.Text());
        };
        seed("select-case", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, [](fuzz::Writer& w) { w.U8(1).U8(4).U8(2).U8(0).U8(4).U8(1); });
        seed("top-up", {5, 7, 8, 9, 10, 11}, [](fuzz::Writer& w) { w.U8(1).U8(4).U8(2); });
        seed("reads", {5, 8, 9, 11}, [](fuzz::Writer& w) {
            w.U8(0).U8(1).U8(1).U8(4).U8(2).U8(4).U8(2).U8(0).U8(4).U8(2).U8(4).U8(9).U8(6).U8(2).U8(0).Double(1.5).U8(1);
        });
        seed("write-append", {5, 7, 8, 9, 10, 11, 12, 13}, [](fuzz::Writer& w) {
            w.U8(3).U8(4).U8(4).U8(0).U8(4).U8(0x80).U8(4);
        });
        seed("copy", {5, 7, 8, 9, 10, 11, 12, 13}, [](fuzz::Writer& w) { w.U8(5).U8(0x43).U8(3).U8(21).U8(5); });
        seed("codec", {}, [&](fuzz::Writer& w) { w.U8(6).U8(5).Bytes(files[5].substr(0, 760)); });
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The main window (and its log boxes) as at the start of the program, so that every input meets
    // the same state and the log does not grow from one input to the next.
    forms::ResetForms();
    ResetRecordStore();
    rt::ResetFiles();
    RunMode = 0;
    fuzz::RemoveTree(Db());
    fuzz::RemoveTree(Other());
    fuzz::MakeFolder(Db());

    fuzz::Reader in(data, size);
    for (const Kind& k : kKinds)
        if (in.U8() & 1) fuzz::WriteFile(PathIn(Db(), k.number), in.Chunk());
    DataDirectory = Db();
    for (int step = 0; step < 16 && !in.Empty(); ++step) {
        switch (in.U8() % 7) {
            case 0: SingleRead(in); break;
            case 1: Selection(in, true); break;
            case 2: Selection(in, false); break;
            case 3: Write(in); break;
            case 4: AppendCase(in); break;
            case 5: CopyCases(in); break;
            case 6: Codec(in); break;
        }
    }
    rt::ResetFiles();
    return 0;
}
