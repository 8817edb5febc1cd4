#pragma once
// Spacecraft and thruster configuration of a case (lumavco.set) and its file encoding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/FixedArray.h"
#include "platform/runtime/FixedString.h"

// The frame codes of a thruster set (ThrusterFrames, CurrentFrame); any other code gives no thrust.
namespace ThrustFrame {
inline constexpr int InertialFixed = 1;  // inertial, at a fixed angle to the orbit plane
inline constexpr int Polar = 2;          // polar orbital: er, et, eh
inline constexpr int Velocity = 3;       // orbital velocity: ev, en = unit(eh x ev), eh
inline constexpr int InertialStep = 4;   // inertial, composed afresh at every step
}  // namespace ThrustFrame

struct ConfigRecord {
    std::int32_t RecordNumber = 0;
    double InitialMass = 0;               // kg at the start of the computation
    double MASSE_kg = 0;                  // current mass, kept by the run
    double Pousseeunitaire = 0;           // thrust of one thruster, N
    double Isp = 0;                       // s
    double ThrustersPerSet = 0;
    double CurrentFrame = 0;              // frame code of the set in use, one of ThrustFrame
    double BetaSet1 = 0;                  // degrees
    double AlphaSet1 = 0;                 // degrees
    double IntegrationRungeKuttaStep = 0; // degrees; negative integrates backwards
    std::array<std::uint8_t, 8> Spare76{};
    rt::FixedString<32> Title;
    double AmplificationPointe = 0;       // thrust arrow of the 3-D view
    double BetaSet2 = 0;
    double AlphaSet2 = 0;
    double ThrustEfficiency = 0;
    double EpsilonRadius = 0;             // m
    double EpsilonVelocity = 0;           // m/s
    double OptimiseInclinationWrtNodesFlag = 0;
    double ShiftData = 0;                 // degrees
    double SaveTime = 0;                  // date serial of the last save
    double InThrustFactor = 0;
    rt::FixedString<32> OutOfPlaneInertialText;  // "1" or "0"
    rt::FixedArray<rt::FixedString<32>, 1, 4> SpareTexts{};
    std::int32_t PackedOptions = 0;
    std::array<std::uint8_t, 4> Spare360{};
    rt::FixedArray<std::int32_t, 1, 2> ThrusterFrames{};
    std::int32_t ConstanteInclinationWrtNodesFlag = 0;
    std::int32_t ThrustSpinFlag = 0;
    std::int32_t AdvancedInclinationFlag = 0;
    std::int32_t InclinationOnlyWrtNodesFlag = 0;
    std::int32_t MediumGalileanConstantWrtNodesFlag = 0;
    std::array<std::uint8_t, 4> Spare392{};

    bool operator==(const ConfigRecord&) const = default;
};

inline constexpr std::size_t ConfigRecordLength = 396;

std::vector<std::uint8_t> EncodeRecord(const ConfigRecord& r);
void DecodeRecord(std::span<const std::uint8_t> bytes, ConfigRecord& r);

extern ConfigRecord DCO;
