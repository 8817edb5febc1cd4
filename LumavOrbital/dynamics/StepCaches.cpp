/*
 * Supplies the plain computations behind the step caches and the parts of them kept out of line.
 * Settle makes the deferred thrust angles, and the thrust-component memo composes its components
 * only on new input bits. Also here are the ground-track longitude of a state and the force-model
 * text keys, which ForceTextMemo::Derive writes and stores with the fields they came from.
 */
#include "LumavOrbital/dynamics/StepCaches.h"

#include <bit>
#include <cmath>

#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/dynamics/SiderealTime.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

void DeferredThrustAngles::Settle() {
    ThrustAngles& Angles = *target;
    const auto wrapped = [](double deg) { return AngleContinu(deg, ""); };
    // Angles 3 and 4 are the thrust's direction within the (ev, en) and (er, et) planes, brought
    // to a continuous angle; angle 6 is left unwrapped.
    Angles[3] = wrapped(DegPos(Atn2(VecDot(F, ev), VecDot(F, en))));
    Angles[4] = wrapped(DegPos(Atn2(VecDot(F, er), VecDot(F, et))));
    Angles[6] = DegPos(Atn2(F[1], F[2]));
    if (axes) {
        // Angles 7 to 9 are direction cosines of axesF turned into degrees, and angle 5 is the
        // complement of the angle on the third axis.
        Angles[1] = wrapped(RadToDeg(Acos(ch)));
        Angles[2] = wrapped(90 - Angles[1]);
        Angles[7] = RadToDeg(Acos(axesF[1] / n));
        Angles[8] = RadToDeg(Acos(axesF[2] / n));
        Angles[9] = RadToDeg(Acos(axesF[3] / n));
        Angles[5] = 90 - Angles[9];
    }
    // Clearing target makes Pending false, so a second Settle would overwrite nothing until new
    // angles are kept.
    target = nullptr;
    axes = false;
}

void ThrustComponentsOf(double thrust, double beta, double alpha, double& c1, double& c2, double& c3) {
    c1 = thrust * std::sin(beta) * std::cos(alpha);
    c2 = thrust * std::sin(beta) * std::sin(alpha);
    c3 = thrust * std::cos(beta);
}

void ThrustComponentsMemo::Of(double thrust_, double beta_, double alpha_, double& c1_, double& c2_, double& c3_) {
    // Comparing bits keeps +0 and -0 apart, and a NaN input matches its own earlier bits, so it is
    // reused rather than composed again.
    const auto t = std::bit_cast<std::uint64_t>(thrust_), b = std::bit_cast<std::uint64_t>(beta_),
               a = std::bit_cast<std::uint64_t>(alpha_);
    if (!(made && thrust == t && beta == b && alpha == a)) {
        ThrustComponentsOf(thrust_, beta_, alpha_, c1, c2, c3);
        thrust = t, beta = b, alpha = a;
        made = true;
    }
    c1_ = c1, c2_ = c2, c3_ = c3;
}

double GroundTrackLongitudeOf(const State8& y) {
    double longitude = 0, latitude = 0, sidereal = 0;
    SiderealLonLat(y, longitude, latitude, sidereal);
    return longitude;
}

ForceTextKeys ForceTextKeysOf(const rt::FixedString<32>& focus, const rt::FixedString<32>& perturbSwitch,
                              const rt::FixedString<32>& body1) {
    ForceTextKeys k;
    k.focus = TrimUcase(focus.Text());
    // False when only case differs, e.g. "earth" trims to "earth" but the key is "EARTH".
    k.focusNormalised = focus.Trimmed() == k.focus;
    const double focusNumber = PlanetNumber(k.focus);
    // Comparing body numbers rather than texts lets any name with Earth's number count as an Earth
    // focus.
    k.earthFocus = PlanetNumber("EARTH") == focusNumber;
    k.moonFocus = PlanetNumber("MOON") == focusNumber;
    double theory = 0, slot = -1;
    BodyIndex(k.focus, theory, slot);
    k.focusSlot = static_cast<long>(slot);
    k.sunFocus = k.focus == "SOLEIL" || k.focus == "SUN";
    k.perturbOn = TrimUcase(perturbSwitch.Text()) == "AVECPERTURB";
    // The two characters are cut before trimming, so " IN" gives "I" and group None.
    const std::string code = TrimUcase(body1.Text().substr(0, 2));
    k.group = code == "IN"                   ? PerturbGroup::Inner
              : code == "EX"                 ? PerturbGroup::External
              : code == "FA" || code == "AL" ? PerturbGroup::All
                                             : PerturbGroup::None;
    return k;
}

void ForceTextMemo::Derive(const rt::FixedString<32>& focus_, const rt::FixedString<32>& perturbSwitch_,
                           const rt::FixedString<32>& body1_, ForceTextKeys& keys) {
    keys = ForceTextKeysOf(focus_, perturbSwitch_, body1_);
    focus = focus_, perturbSwitch = perturbSwitch_, body1 = body1_;
    made = true;
}
