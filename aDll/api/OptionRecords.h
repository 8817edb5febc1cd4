#pragma once
// The library's copy of the record store for its view-option records: kind 7, lumavop.set in the
// library's settings folder, 356 bytes a record. The library reads the same record layout as the
// program's focus sub-record and names the fields its View form uses.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/FixedArray.h"
#include "platform/runtime/FixedString.h"

struct OptionRecord {
    std::int32_t RecordNumber = 0;
    rt::FixedArray<double, 1, 2> ViewAngles{};  // right ascension, declination (degrees)
    rt::FixedString<32> Text1;
    double Value52 = 0;
    double Value60 = 0;
    double AstreOpaque = 0;
    double CubicProximity = 0;
    double TimeStamp = 0;  // date serial
    double CubicViewFlag = 0;
    rt::FixedString<32> Title;
    std::int32_t SkipWindow = 0;
    double WaitSeconds = 0;
    std::array<std::uint8_t, 212> Rest{};

    bool operator==(const OptionRecord&) const = default;
};

inline constexpr std::size_t OptionRecordLength = 356;
inline constexpr int KindOption = 7;

std::vector<std::uint8_t> EncodeOptionRecord(const OptionRecord& r);
void DecodeOptionRecord(std::span<const std::uint8_t> bytes, OptionRecord& r);

// The library's own instances carry the program's names in a namespace of their own, so that a
// process or test that links both copies keeps them apart.
namespace dll {

// ---- Module data of the library's store ------------------------------------------------------------
extern OptionRecord DOP;                              // the library's current option record
extern rt::FixedArray<double, 1, 15> RecordCounts;    // records per file as last seen
extern double ReadSubRecordMode;                      // 1.5 while the View form loads
extern double CurrentOptionRecord;                    // last number read or written; -1 after an empty read
extern std::string DllSettingsFolder;                 // the folder of lumavop.set, ending with a separator

// lumavop.set in DllSettingsFolder.
std::string OptionRecordPath();
// Writes DOP as record recno (0 appends, below 1 is record 1); read-only modes refuse.
void EsEnreg(double kind, double& recno);
// Reads a record into DOP (see ReadSubRecordMode); status -1 when nothing was read.
void EslireDd(double& recno, double& status, double kind);

}  // namespace dll

void ResetOptionRecords();
