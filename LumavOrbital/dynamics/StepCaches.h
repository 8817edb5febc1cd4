#pragma once
// The caches and shortcuts of the propagation step, all of them but the polar conversion's one
// (core/PolarCheckBack.h, since core/ may not include this folder): each one saves several percent
// of a step (bench/propagation_phase_bench and bench/propagation_bench, instruction counts and
// medians), and each sits beside the plain computation it stands for, which its test compares it
// with. Anything else the step works out, it works out plainly.
#include <cstdint>
#include <string>

#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/OneBased.h"
#include "shared/Vectors.h"

// ---- The nine direction angles of the thrust, made when read (about 18 % of a step) ----
// Plain: every force call makes them at once (three arc tangents, four arc cosines), as
// ThrustForce.cpp's DirectionAnglesNow does; ThrustAnglesOnDemand = false takes that way.
// Most steps record no point that reads them, so a call whose angles can neither warn nor fail
// keeps what they are made of, and Settle makes them with the same arithmetic when a reader asks.
struct DeferredThrustAngles {
    ThrustAngles* target = nullptr;  // the array the kept angles go to; null when none are kept
    Vec3 F, er, et, ev, en;          // angles 3, 4 and 6
    // Angles 1, 2, 5, 7, 8 and 9 need a direction: a call without one leaves those of the call
    // before, kept or made.
    bool axes = false;
    Vec3 axesF;
    double n = 0, ch = 0;  // the norm of axesF, and its cosine on the orbit normal

    bool Pending() const { return target != nullptr; }
    // Makes the kept angles into *target; nothing is kept afterwards.
    void Settle();
};

// ---- The thrust's components in the frame of its set, kept for the angles they were made of
// (about 3 % of a step: two sincos calls) ----
// Plain: thrust sin(beta) cos(alpha), thrust sin(beta) sin(alpha), thrust cos(beta).
void ThrustComponentsOf(double thrust, double beta, double alpha, double& c1, double& c2, double& c3);

// The angles change with the arc, not with the step: the last composition is kept with its
// inputs, compared bit for bit (a signed zero gives signed components).
struct ThrustComponentsMemo {
    bool made = false;
    std::uint64_t thrust = 0, beta = 0, alpha = 0;
    double c1 = 0, c2 = 0, c3 = 0;

    void Of(double thrust, double beta, double alpha, double& c1, double& c2, double& c3);
};

// ---- The results modulo box, parsed when its text changes (about 6 % of a step) ----
// Plain: the value of the box's text, read at every step.
inline double ResultsModuloValue(RunPanel& panel) { return rt::Val(panel.ResultsModulo()); }

struct ResultsModuloReader {
    std::string text;
    double value = 0;
    bool parsed = false;
    // The box asked whether it still holds `text` costs a comparison; Val runs only on a new text.
    double Of(RunPanel& panel) {
        if (!parsed || !panel.ResultsModuloIs(text)) {
            text = panel.ResultsModulo();
            value = rt::Val(text);
            parsed = true;
        }
        return value;
    }
};

// ---- The ground track of a point nothing reads at once (about 9 % of a step) ----
// Plain: the longitude under the vehicle worked out at every point (SiderealLonLat).
double GroundTrackLongitudeOf(const State8& y);

// With drawing off and no point files only a result row reads a point's ground track: the state
// is kept, and its longitude is worked out when a row asks for it.
struct DeferredGroundTrack {
    State8 state;
    bool pending = false;

    void Keep(const State8& y) {
        state = y;
        pending = true;
    }
    void Forget() { pending = false; }
    // The longitude of the kept state, once: false when nothing is kept.
    bool Settle(double& longitude) {
        if (!pending) return false;
        pending = false;
        longitude = GroundTrackLongitudeOf(state);
        return true;
    }
};

// ---- The force model's texts, derived again only when their bytes change (without it a bare
// step costs about three times as much: every evaluation would trim, upper-case and look up) ----
// A group of perturbing bodies: the inner bodies (Sun to Mars), all but Mercury, or all eight.
enum class PerturbGroup { None, Inner, External, All };

// What the evaluation reads of the focus name, the perturbation switch and perturbing body 1.
struct ForceTextKeys {
    std::string focus;             // TrimUcase(focus field)
    bool focusNormalised = false;  // the field holds exactly that form
    bool earthFocus = false;
    bool moonFocus = false;
    long focusSlot = -1;     // the focus's body number in PlanetSlots; -1 for no known body
    bool sunFocus = false;   // "SOLEIL" or "SUN"
    bool perturbOn = false;  // TrimUcase(switch field) = "AVECPERTURB"
    // The group named by the first two letters of perturbing body 1: "IN", "EX", "FA" or "AL".
    PerturbGroup group = PerturbGroup::None;

    bool operator==(const ForceTextKeys&) const = default;
};

// Plain: the keys read from the three record fields.
ForceTextKeys ForceTextKeysOf(const rt::FixedString<32>& focus, const rt::FixedString<32>& perturbSwitch,
                              const rt::FixedString<32>& body1);

// The fields as they were when the keys were last derived: the evaluation compares 96 bytes.
struct ForceTextMemo {
    rt::FixedString<32> focus, perturbSwitch, body1;
    bool made = false;

    // Brings keys up to date with the fields, deriving them again only when a field changed.
    void Refresh(const rt::FixedString<32>& focus_, const rt::FixedString<32>& perturbSwitch_,
                 const rt::FixedString<32>& body1_, ForceTextKeys& keys) {
        if (!(made && focus == focus_ && perturbSwitch == perturbSwitch_ && body1 == body1_))
            Derive(focus_, perturbSwitch_, body1_, keys);
    }
    void Derive(const rt::FixedString<32>& focus, const rt::FixedString<32>& perturbSwitch,
                const rt::FixedString<32>& body1, ForceTextKeys& keys);
};

// ---- The usual evaluation: central attraction, thrust and at most J2 at a position off the
// centre, the terms gathered as factors of R / r (without it a bare step costs about 30 % more) ----
struct ForceModelKeys;
// Plain: every term of the force model in its order, with every check (EquationsOfMotion.cpp).
// y and dy are 1-based views of 8-component state and derivative arrays.
void EvaluateAllTerms(rt::OneBased<const double> y, const Vec3& thrust, double thrustNow, double isp,
                      rt::OneBased<double> dy, const ForceModelKeys& keys);
// The same to rounding where it applies (they round differently: a J2 coast of the benchmarks
// takes one step fewer this way); false, with nothing written, where it does not.
bool EvaluateUsualForces(rt::OneBased<const double> y, const Vec3& thrust, double thrustNow, double isp,
                         rt::OneBased<double> dy, const ForceModelKeys& keys);
