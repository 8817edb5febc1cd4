/*
 * Holds the body records and maps body names, French or English, to a theory number and a table
 * index. Names are normalised through a small round-robin cache of TrimUcase keys, then looked up
 * in the planetary list and the Galilean list; names in neither list get codes from their length
 * and first two letters. Records stay empty until InitBodyTable fills them, and ResetBodyTable
 * clears both the records and the cache.
 */
#include "shared/BodyTable.h"

#include <array>
#include <iterator>
#include <string_view>

#include "shared/TextRoutines.h"

rt::FixedArray<BodyRecord, 0, 31> BodyTable;

namespace {

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes, of the form 10xxxxxx, are skipped: "É", two bytes, counts as one.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The names last normalised, used round-robin.
struct NameKey {
    std::string name;
    std::string key;
    bool used = false;
};
constexpr std::size_t kRememberedNames = 16;
std::array<NameKey, kRememberedNames> g_nameKeys;
std::size_t g_nextNameKey = 0;

}  // namespace

// The returned reference points into a cache slot and stays valid only until a later miss
// overwrites that slot, for a freshly filled slot the sixteenth miss after it.
const std::string& BodyNameKey(const std::string& name) {
    for (const NameKey& k : g_nameKeys) {
        if (k.used && k.name == name) return k.key;
    }
    // On a miss the next slot in turn is overwritten, however often it was hit.
    NameKey& slot = g_nameKeys[g_nextNameKey];
    g_nextNameKey = (g_nextNameKey + 1) % kRememberedNames;
    slot.key = TrimUcase(name);
    slot.name = name;
    slot.used = true;
    return slot.key;
}

void InitBodyTable() {
    // Two values of the Sun's GM coexist on purpose: the Sun's own, and the planets' ParentGM.
    const BodyRecord bodies[15] = {
        {"Sun", 1.3271244e20, 0, 0, 0, 0, 0, 0, "mlkwy", 695000, 0},
        {"Mercury", 2.20311e13, 1.32715e20, 87.969, 7.004, 0.2056, 48.35, 77.44, "Sun", 2439.7, 0},
        {"Venus", 3.25e14, 1.32715e20, 224.701, 3.394, 0.0068, 76.72, 131.56, "Sun", 6051.8, 177.36},
        {"Earth", 3.986005e14, 1.32715e20, 365.256, 0, 0.0167, 354.9, 102.83, "Sun", 6378.137, 23.45},
        {"Moon", 4.902e12, 3.986005e14, 27.16642546, 5.15, 0.05, 0, 0, "Earth", 1737.4, 6.68},
        {"Mars", 4.29e13, 1.32715e20, 686.98, 1.85, 0.0934, 49.6, 335.99, "Sun", 3397.2, 25.19},
        {"Jupiter", 1.26712767e17, 1.32715e20, 4332.71, 1.308, 0.0483, 100.47, 15.63, "Sun", 71492, 3.13},
        {"Saturn", 3.794063e16, 1.32715e20, 10759.5, 2.488, 0.056, 113.71, 92.8, "Sun", 60268, 25.33},
        {"Uranus", 5.7945486e15, 1.32715e20, 30685, 0.774, 0.0461, 74.06, 176.29, "Sun", 25559, 97.86},
        {"Neptune", 6.83654e15, 1.32715e20, 60190, 1.774, 0.0097, 131.81, 1.95, "Sun", 24746, 28.31},
        {"Pluto", 9.555e11, 1.32715e20, 90800, 17.148, 0.2482, 110.42, -135.41, "Sun", 1160, 122.52},
        {"IO", 5.963e12, 1.26712767e17, 1.769138, 0.04, 0.004, 0, 0, "JUPITER", 1815, 0},
        {"EUROPA", 3.20161e12, 1.26712767e17, 3.551181, 0.47, 0.009, 0, 0, "JUPITER", 1569, 0},
        {"GANYMEDE", 9.87163e12, 1.26712767e17, 7.154553, 0.195, 0.002, 0, 0, "JUPITER", 2631, 0},
        {"CALLISTO", 7.20362e12, 1.26712767e17, 16.68902, 0.281, 0.007, 0, 0, "JUPITER", 2400, 0},
    };
    // Entries 0 to 14 follow the table indices of the name lists below; the later entries keep
    // their values.
    for (long i = 0; i <= 14; ++i) BodyTable[i] = bodies[i];
}

namespace {

struct BodyName {
    const char* key;
    double theory;
    double index;
};

bool FindBodyName(const std::string& key, const BodyName* first, const BodyName* last, double& theoryNumber,
                  double& tableIndex) {
    for (const BodyName* e = first; e != last; ++e) {
        // The first matching entry wins, and the outputs change only on a match.
        if (key == e->key) {
            theoryNumber = e->theory;
            tableIndex = e->index;
            return true;
        }
    }
    return false;
}

// The Moon sits at table index 4, between the Earth and Mars, while its theory number is 31.
constexpr BodyName kPlanetaryNames[] = {
    {"SOLEIL", 0, 0}, {"SUN", 0, 0},      {"MERCURE", 1, 1}, {"MERCURY", 1, 1}, {"VENUS", 2, 2},
    {"TERRE", 3, 3},  {"EARTH", 3, 3},    {"MARS", 4, 5},    {"JUPITER", 5, 6}, {"SATURNE", 6, 7},
    {"SATURN", 6, 7}, {"URANUS", 7, 8},   {"NEPTUNE", 8, 9}, {"PLUTON", 9, 10}, {"PLUTO", 9, 10},
    {"LUNE", 31, 4},  {"MOON", 31, 4},
};
constexpr BodyName kGalileanNames[] = {
    {"IO", 51, 11}, {"EUROPA", 52, 12}, {"GANYMEDE", 53, 13}, {"CALLISTO", 54, 14},
};

}  // namespace

bool PlanetaryBodyIndex(const std::string& name, double& theoryNumber, double& tableIndex) {
    // Only the planetary list is searched, so Galilean names return false and leave the outputs
    // unchanged.
    return FindBodyName(BodyNameKey(name), std::begin(kPlanetaryNames), std::end(kPlanetaryNames), theoryNumber,
                        tableIndex);
}

void BodyIndex(const std::string& name, double& theoryNumber, double& tableIndex) {
    const std::string& key = BodyNameKey(name);
    if (FindBodyName(key, std::begin(kPlanetaryNames), std::end(kPlanetaryNames), theoryNumber, tableIndex) ||
        FindBodyName(key, std::begin(kGalileanNames), std::end(kGalileanNames), theoryNumber, tableIndex))
        return;
    // Codes for names that are no known body; a later test overrides an earlier one.
    if (CharacterCount(key) > 8) theoryNumber = 12345;
    const std::string_view prefix = std::string_view(key).substr(0, 2);
    if (prefix == "IN") theoryNumber = 123451;
    if (prefix == "EX") theoryNumber = 123452;
    if (prefix == "AL") theoryNumber = 123453;
}

double PlanetNumber(const std::string& name) {
    // Starting at 0 makes an unknown short name return the Sun's number.
    double theoryNumber = 0;
    double tableIndex = 0;
    BodyIndex(name, theoryNumber, tableIndex);
    return theoryNumber;
}

void ResetBodyTable() {
    for (BodyRecord& body : BodyTable) body = BodyRecord{};
    // Clearing the cache invalidates every key reference handed out before.
    for (NameKey& k : g_nameKeys) k = NameKey{};
    g_nextNameKey = 0;
}

bool TheoryHasBody(const std::string& name) {
    double number = -1, index = -1;
    BodyIndex(name, number, index);
    // index stays -1 unless a name list matched, so coded names fail; "Io" gives 51 and false,
    // "Lune" gives 31 and true.
    return index >= 0 && ((number >= 0 && number <= 9) || number == 31);
}
