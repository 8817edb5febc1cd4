#pragma once
// The master, focus, scenario and extension records of a mission case and their file encodings.
// Reserved fields are kept as raw bytes so that a record read and saved again keeps them unchanged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/FixedArray.h"
#include "platform/runtime/FixedString.h"

// One saved case: the master record of lumavda.set.
struct DatabaseRecord {
    std::int32_t RecordNumber = 0;
    rt::FixedString<64> Title;
    rt::FixedString<64> BuiltWith;
    rt::FixedString<64> TimeStamp;
    std::int32_t ConfigNumber = 0;
    std::int32_t FocusNumber = 0;
    std::int32_t OrbitNumber = 0;
    std::int32_t ScenarioNumber = 0;
    std::int32_t ManoeuvreNumber = 0;
    rt::FixedArray<std::int32_t, 1, 4> ExtensionNumbers{};  // kinds 11 to 14, for information only
    double Dataset = 0;
    std::array<std::uint8_t, 160> Reserved1{};
    rt::FixedArray<rt::FixedString<32>, 1, 10> Texts{};
    std::int32_t LastCase = 0;
    std::int32_t NotHighP = 0;
    std::array<std::uint8_t, 32> Reserved2{};

    bool operator==(const DatabaseRecord&) const = default;
};

// View settings of the run's 3-D window (lumavop.set).
struct FocusRecord {
    std::int32_t RecordNumber = 0;
    rt::FixedArray<double, 1, 2> ViewAngles{};  // degrees
    rt::FixedString<32> Text1;
    std::array<std::uint8_t, 16> Reserved1{};
    double ViewValue = 0;
    std::array<std::uint8_t, 80> Reserved2{};
    rt::FixedArray<rt::FixedString<32>, 1, 5> Texts{};
    std::array<std::uint8_t, 40> Reserved3{};

    bool operator==(const FocusRecord&) const = default;
};

// Declared with lumavma.set but only ever used in memory.
struct ScenarioRecord {
    std::int32_t RecordNumber = 0;
    double ScenarioCode = 0;
    rt::FixedString<32> Text1;
    rt::FixedString<32> Text2;
    rt::FixedString<32> Text3;
    std::array<std::uint8_t, 96> Reserved1{};
    rt::FixedArray<rt::FixedString<32>, 1, 5> Texts{};
    std::array<std::uint8_t, 40> Reserved2{};

    bool operator==(const ScenarioRecord&) const = default;
};

// Numbered slots extending a sub-record without changing its file layout (lumavn11.set to lumavn14.set).
struct ExtensionRecord {
    std::int32_t RecordNumber = 0;
    rt::FixedArray<double, 1, 100> Values{};
    rt::FixedArray<rt::FixedString<32>, 1, 100> Names{};
    rt::FixedArray<std::int32_t, 1, 100> Flags{};

    bool operator==(const ExtensionRecord&) const = default;
};

// The slots of DN(13), the extension of the Manoeuvre sub-record.
namespace ManoeuvreFlag {
inline constexpr int SunDistanceThrust = 1;  // 1: thrust scaled by the Sun distance ("F(R)")
inline constexpr int FlybyTrim = 2;          // 1: start time trimmed to reach the fly-by altitude ("PerFlyBy")
inline constexpr int MassCriterion = 3;      // 1: thrust ends once MassConsumptionLimit is consumed ("Mass")
}  // namespace ManoeuvreFlag
namespace ManoeuvreValue {
inline constexpr int SolarPowerExponent = 1;    // exponent of the solar-cell power law
inline constexpr int FlybyAltitude = 2;         // fly-by altitude goal, m
inline constexpr int PerigeeIsp = 3;            // specific impulse of the velocity increment at perigee, s
inline constexpr int PerigeePropellant = 4;     // propellant of that increment, kg (0: the increment is given)
inline constexpr int MassConsumptionLimit = 5;  // propellant consumption of the mass criterion, kg
inline constexpr int EjectedMass = 6;           // mass ejected before the increment at perigee, kg
}  // namespace ManoeuvreValue

inline constexpr std::size_t DatabaseRecordLength = 760;
inline constexpr std::size_t FocusRecordLength = 356;
inline constexpr std::size_t ScenarioRecordLength = 404;
inline constexpr std::size_t ExtensionRecordLength = 4404;

// Encoding: exactly the record length; decoding needs at least that many bytes.
std::vector<std::uint8_t> EncodeRecord(const DatabaseRecord& r);
std::vector<std::uint8_t> EncodeRecord(const FocusRecord& r);
std::vector<std::uint8_t> EncodeRecord(const ScenarioRecord& r);
std::vector<std::uint8_t> EncodeRecord(const ExtensionRecord& r);
void DecodeRecord(std::span<const std::uint8_t> bytes, DatabaseRecord& r);
void DecodeRecord(std::span<const std::uint8_t> bytes, FocusRecord& r);
void DecodeRecord(std::span<const std::uint8_t> bytes, ScenarioRecord& r);
void DecodeRecord(std::span<const std::uint8_t> bytes, ExtensionRecord& r);

// The current case in memory.
extern DatabaseRecord DDA;
extern FocusRecord DOP;
extern ScenarioRecord DMA;
extern rt::FixedArray<ExtensionRecord, 11, 14> DN;
