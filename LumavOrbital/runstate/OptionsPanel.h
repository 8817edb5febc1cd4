#pragma once
// The options a run reads live from the control panel and the orbit form, and the spreadsheet link's
// client box.
#include <cstddef>
#include <string>
#include <string_view>

// The orbit editor's fields as typed: apoapsis and periapsis altitudes (m), inclination, node,
// argument of periapsis, start angle and final angle (degrees).
struct OrbitEditorFields {
    std::string apoapsis, periapsis, inclination, node, argPer, startAngle, finalAngle;
};

class OptionsPanel {
public:
    virtual ~OptionsPanel() = default;

    // ---- live options of the control panel ----
    virtual bool RotatingEarthFrame() = 0;
    virtual bool SlowMode() = 0;
    virtual void SetSlowMode(bool on) = 0;
    virtual bool InfluenceRays() = 0;
    virtual bool SunEarthFrame() = 0;
    virtual bool AllStepsResults() = 0;
    virtual std::string ResultsModulo() = 0;
    // Whether the modulo box holds exactly `text`: read at every step, so without a copy of the box.
    virtual bool ResultsModuloIs(std::string_view text) { return SameShortText(ResultsModulo(), text); }
    // Byte-for-byte equality of two texts of a few characters (a box's content), in line: for these
    // the library's comparison call costs more than the loop.
    static bool SameShortText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // Kept as the boxes' tags, which the control panel fills from their texts when it loads.
    virtual std::string BodyOrbitCoefficient() = 0;
    virtual std::string TimeRayInterval() = 0;

    // ---- the orbit form ----
    virtual bool HyperbolaMode() = 0;
    // Unticks "Hyperbola" (its click handler runs).
    virtual void UntickHyperbola() = 0;
    virtual bool LargeViewForOtherBodies() = 0;
    virtual OrbitEditorFields InitialOrbitFields() = 0;
    virtual std::string InclinationForcingFactor() = 0;

    // ---- the spreadsheet link's client box: takes the received text, returns what the box holds ----
    virtual std::string ReceiveSpreadsheetText(const std::string& text) = 0;
};
