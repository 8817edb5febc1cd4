#include "LumavOrbital/dynamics/EphemeridesFile.h"

#include <exception>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "platform/runtime/Files.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

std::string EphemeridesDirectory() { return XlsDocDirectory.empty() ? rt::CurDir() : XlsDocDirectory; }

namespace {

// The planet theory positions the Sun (0), the planets (1 to 9) and the Moon (31); group entries,
// the Galilean moons and long unknown names get codes it does not handle, and would raise the same
// alerts at every row.
bool TheoryPositions(double theoryNumber) {
    return theoryNumber == 31 || (theoryNumber >= 0 && theoryNumber <= 9);
}

}  // namespace

std::string EphemeridesProblem(const std::string& body, const std::string& focus) {
    if (TrimUcase(body).empty()) return "No body is named for the ephemerides: choose the body in the list first.";
    if (TrimUcase(focus).empty()) return "No focus is named for the ephemerides: choose the focus of the orbit first.";
    const double bodyNumber = PlanetNumber(body), focusNumber = PlanetNumber(focus);
    if (!TheoryPositions(bodyNumber))
        return "No position of " + TrimUcase(body) + " can be computed: choose the Sun, a planet or the Moon.";
    if (!TheoryPositions(focusNumber))
        return "No position of the focus " + TrimUcase(focus) + " can be computed: the focus must be the Sun, a "
               "planet or the Moon.";
    // A body about itself has no orbit (names the theory does not know count as the Sun).
    if (bodyNumber == focusNumber)
        return "The body and the focus are the same body: choose another body in the list.";
    return "";
}

bool WriteEphemeridesFile(const std::string& path, const std::string& body, const std::string& focus,
                          double julianDayT0, double epochDayCount,
                          const std::function<void(double timeS, const ElementsRecord& orbit)>& progress) {
    // Every row would fail the same way: nothing is computed.
    if (!EphemeridesProblem(body, focus).empty()) return false;
    bool written = true;
    // Every step goes on after a failure; a failed write marks the table as not written.
    int f = 0;
    QuietStep([&] { rt::Kill(path); });
    written &= QuietStep([&] { f = rt::FreeFile(); });
    written &= QuietStep([&] { rt::Open(path, rt::OpenMode::Append, f); });

    double D = epochDayCount, timeS = 0;
    double year = 0, month = 0, day = 0;
    std::string startDate;
    QuietStep([&] {
        JDToCalendar(julianDayT0, year, month, day);
        startDate = FormatPattern(day, "##.##") + "/" + FormatPattern(month, "##") + "/" + FormatPattern(year, "##");
    });
    // A position that raises an alert (an epoch the theory cannot handle) would raise it again at
    // every row, each alert a question to the user: the table ends there, and is not kept.
    const auto positionAt = [&](double dayCount, ElementsRecord& orbit, std::string& label) {
        const unsigned long alerts = AlertsRaised();
        std::string name = body;
        QuietStep([&] { BodyPositionWrtFocus(name, focus, dayCount, orbit, label); });
        return AlertsRaised() == alerts;
    };
    const auto abandon = [&] {
        QuietStep([&] { rt::Close(f); });
        QuietStep([&] { rt::Kill(path); });
        return false;
    };
    ElementsRecord orbit;
    std::string label;
    if (!positionAt(D, orbit, label)) return abandon();

    const std::string focusName = TrimUcase(focus);
    written &= QuietStep([&] { rt::Print(f, "Ephemerides of " + body, rt::NextZone, " Julian day ", julianDayT0, " for the next 20 years "); });
    written &= QuietStep([&] {
        rt::Print(f, body + " Ephemerides in the frame: " + label + ". Focus name: " + focusName + NewLineStr +
                         " for each sideral day of the next 20 years ");
    });
    const std::string lead = TrimUcase(label).substr(0, 2);
    if (lead != "SO" && lead != "SU")
        written &= QuietStep([&] {
            rt::Print(f, "Because the ephemerid is not computed wrt the Sun, the natural focus, please note that the "
                         "Periode_day is maybe not meaningful");
        });
    written &= QuietStep([&] { rt::Print(f, "Start date"); });
    written &= QuietStep([&] { rt::Print(f, startDate); });
    written &= QuietStep([&] {
        rt::Print(f, " Time_day", rt::NextZone, "Theta°", rt::NextZone, "Omega°", rt::NextZone, "w°", rt::NextZone,
                  "inclin°", rt::NextZone, "Ecc ", rt::NextZone, "Periode_day");
    });

    for (int i = 0; i < EphemeridesRowCount; ++i) {
        written &= QuietStep([&] {
            rt::Print(f, timeS / 86400, rt::NextZone, DegPos(orbit.W + orbit.Phi), rt::NextZone, DegPos(orbit.Omega),
                      rt::NextZone, DegPos(orbit.W), rt::NextZone, DegPos(orbit.Incl), rt::NextZone, orbit.Ecc,
                      rt::NextZone, orbit.Period / 86400);
        });
        if (i % 100 == 0 && progress) QuietStep([&] { progress(timeS, orbit); });
        D += EphemeridesStep / 86400;
        if (std::string unused; !positionAt(D, orbit, unused)) return abandon();
        timeS += EphemeridesStep;
    }
    written &= QuietStep([&] { rt::Close(f); });
    return written;
}
