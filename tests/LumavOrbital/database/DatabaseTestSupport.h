/*
 * Gives each database test its own folder created by mkdtemp under the system temp path, with
 * DataDirectory set to its "db" subfolder. Program state is reset before and after each test, and
 * every alert is collected for counting by prefix. Record files are written by encoding records
 * back to back with their 1-based position as RecordNumber. They are read back by position, and
 * their whole records are counted from the file size. The sample builders stamp the case number
 * into a readable field, and BuildDatabase writes nine files in which case n points to sub-record
 * n of each.
 */
#pragma once
// A fresh database directory per test, the store reset, and the log-only lines the store writes.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "shared/Alerts.h"

namespace fs = std::filesystem;

// The case in memory, whole: its master record, its sub-records and their extensions.
struct CaseInMemory {
    // Each member copies its global when the struct is built, so one instance is a snapshot; the
    // defaulted == compares all six members.
    DatabaseRecord dda = DDA;
    FocusRecord dop = DOP;
    ConfigRecord dco = DCO;
    OrbitRecord del = DEL;
    ManoeuvreRecord dpu = DPU;
    rt::FixedArray<ExtensionRecord, 11, 14> dn = DN;
    bool operator==(const CaseInMemory&) const = default;
};

class DatabaseTest : public ::testing::Test {
public:
    void SetUp() override {
        ResetProgram();
        // Every test starts from RunMode 0; tests that need the read-only 0.5 set it themselves.
        RunMode = 0;
        std::string pattern = (fs::temp_directory_path() / "lumav-db-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string's own buffer and returns null on failure,
        // which stops the setup.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        DataDirectory = Dir("db");
        fs::create_directory(DataDirectory);
        // The observer captures this, so TearDown clears it before the fixture goes away.
        SetAlertObserver([this](const std::string& text) { alerts.push_back(text); });
    }
    void TearDown() override {
        SetAlertObserver(nullptr);
        ResetProgram();
        RunMode = 0;
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing during teardown.
        fs::remove_all(root, ec);
    }

    std::string Dir(const std::string& name) const { return (root / name).string(); }
    static std::string FilePath(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

    static std::vector<std::uint8_t> FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // istreambuf_iterator keeps every byte, whitespace included; a missing file gives an empty
        // vector.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // Truncation makes an empty byte list produce a zero-length file, the "holds no record"
        // state.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A record file made of the given records, each encoded with its position as its number.
    template <typename R>
    static void WriteRecords(const std::string& path, std::vector<R> records) {
        // The records are taken by value, so renumbering them leaves the caller's vector
        // untouched.
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Positions override whatever number a sample carried; the third record written gets
            // 3.
            records[i].RecordNumber = static_cast<std::int32_t>(i + 1);
            auto b = EncodeRecord(records[i]);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        WriteFileBytes(path, bytes);
    }

    // Record n (from 1) of a record file, decoded.
    template <typename R>
    static R RecordAt(const std::string& path, std::size_t n, std::size_t length) {
        std::vector<std::uint8_t> bytes = FileBytes(path);
        R r{};
        // For n=3 and length 760, the file needs 2280 bytes and bytes 1520 to 2279 are decoded. A
        // shorter file returns the value-initialised record instead.
        if (bytes.size() >= n * length)
            DecodeRecord(std::span<const std::uint8_t>(bytes).subspan((n - 1) * length, length), r);
        return r;
    }

    static std::size_t RecordsIn(const std::string& path, std::size_t length) {
        std::error_code ec;
        auto size = fs::file_size(path, ec);
        // A missing path or a folder gives 0, and integer division drops a trailing partial
        // record: 1000 bytes at 420 per record count as 2.
        return ec ? 0 : static_cast<std::size_t>(size / length);
    }

    int AlertCount(const std::string& prefix) const {
        int n = 0;
        for (const auto& t : alerts)
            if (t.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    fs::path root;
    std::vector<std::string> alerts;
};


// Distinguishable sample records: each carries its case number n in a field the test can read.
inline ConfigRecord SampleConfig(int n) {
    ConfigRecord r{};
    r.Isp = 1000 + n;
    r.Title = "Config " + std::to_string(n);
    // The spare bytes differ per case too, so byte comparisons catch a record that was swapped
    // whole.
    r.Spare76.fill(static_cast<std::uint8_t>(0xC0 + n));
    return r;
}
inline OrbitRecord SampleOrbit(int n) {
    OrbitRecord r{};
    r.AltApo = 1e6 * n;
    r.Title = "Orbit " + std::to_string(n);
    r.Planetefoyer = "EARTH";
    return r;
}
inline ManoeuvreRecord SampleManoeuvre(int n) {
    ManoeuvreRecord r{};
    r.HalfArc = 10 + n;
    r.Title = "Manoeuvre " + std::to_string(n);
    r.VInfinityLimit = 0.5 + n;
    return r;
}
inline FocusRecord SampleFocus(int n) {
    FocusRecord r{};
    r.ViewValue = 100 + n;
    return r;
}
inline ExtensionRecord SampleExtension(int kind, int n) {
    ExtensionRecord r{};
    // Kind 12, case 3 gives 1203, which names both the file and the case.
    r.Values[1] = kind * 100 + n;
    r.Flags[3] = n;
    return r;
}
// One number sets all four sub-record pointers. ExtensionNumbers[4] is fixed at 77 so tests can
// check it is carried over unchanged.
inline DatabaseRecord SampleMaster(int n, int sub) {
    DatabaseRecord r{};
    r.Title = "Case " + std::to_string(n);
    r.ConfigNumber = sub;
    r.FocusNumber = sub;
    r.OrbitNumber = sub;
    r.ManoeuvreNumber = sub;
    r.Dataset = n + 0.5;
    r.ExtensionNumbers[4] = 77;
    return r;
}

// A database of `cases` cases in dir; case n points to sub-record n of every file.
inline void BuildDatabase(const std::string& dir, int cases) {
    std::vector<DatabaseRecord> masters;
    std::vector<FocusRecord> focus;
    std::vector<ConfigRecord> configs;
    std::vector<OrbitRecord> orbits;
    std::vector<ManoeuvreRecord> manoeuvres;
    // ext[0] to ext[3] hold the records for extension kinds 11 to 14.
    std::vector<ExtensionRecord> ext[4];
    for (int n = 1; n <= cases; ++n) {
        masters.push_back(SampleMaster(n, n));
        focus.push_back(SampleFocus(n));
        configs.push_back(SampleConfig(n));
        orbits.push_back(SampleOrbit(n));
        manoeuvres.push_back(SampleManoeuvre(n));
        for (int k = 11; k <= 14; ++k) ext[k - 11].push_back(SampleExtension(k, n));
    }
    auto at = [&](const char* name) { return DatabaseTest::FilePath(dir, name); };
    DatabaseTest::WriteRecords(at("lumavda.set"), masters);
    DatabaseTest::WriteRecords(at("lumavop.set"), focus);
    DatabaseTest::WriteRecords(at("lumavco.set"), configs);
    DatabaseTest::WriteRecords(at("lumavel.set"), orbits);
    DatabaseTest::WriteRecords(at("lumavpu.set"), manoeuvres);
    for (int k = 11; k <= 14; ++k)
        DatabaseTest::WriteRecords(at(("lumavn" + std::to_string(k) + ".set").c_str()), ext[k - 11]);
}
