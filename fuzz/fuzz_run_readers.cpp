// The readers of the files a run and its forms read back: the settings file Lumav.ini, number-list
// files, the point file, the thrust events file and the large-constellation file. Each takes any
// bytes; a reader that traps its errors lets nothing leave, and a value written reads back.
#include <cmath>
#include <span>
#include <sstream>

#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/output/NumberListFile.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/postrun/Constellation.h"
#include "LumavOrbital/settings/ThrustEventsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void CheckSettingsFile(const std::string& bytes) {
    const std::vector<std::string> values = ParseLumavIni(bytes);
    // Written back and read again, the values are the same.
    if (values.size() == LumavIniLineCount) {
        std::array<std::string, LumavIniLineCount> a;
        bool plain = true;
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = values[i];
            // A value the writer cannot hold as it is (line breaks, quotes) is not part of the rule.
            if (a[i].find_first_of("\r\n\"") != std::string::npos) plain = false;
        }
        if (plain) FUZZ_CHECK(ParseLumavIni(LumavIniText(a)) == values, fuzz::Shown(bytes));
    }
}

// The token reader reads numbers as the runtime's Val does, which raises Overflow beyond a Double.
void CheckNumberList(const std::string& bytes) {
    try {
        (void)ParseNumberListText(bytes);
    } catch (const rt::RuntimeError&) {
    }
    for (const std::string& line : Lines(bytes)) {
        try {
            (void)NumberListTokens(line);
        } catch (const rt::RuntimeError&) {
        }
    }
}

void CheckPointFile(const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::vector<PointRecord> records = ReadPointRecords(std::span<const std::uint8_t>(data, bytes.size()));
    FUZZ_CHECK(records.size() == bytes.size() / PointRecordLength, fuzz::Shown(bytes));
    // Every record re-encodes to its bytes on file.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<std::uint8_t> again = EncodeRecord(records[i]);
        FUZZ_CHECK(again.size() == PointRecordLength, "length");
        FUZZ_CHECK(std::equal(again.begin(), again.end(), data + i * PointRecordLength), "record " + std::to_string(i));
        (void)IsPointHeader(records[i]);
    }
}

void CheckThrustEvents(const std::string& bytes) {
    ThrustEvents events;
    try {
        events = ParseThrustEvents(Lines(bytes));
    } catch (const rt::RuntimeError&) {
        return;
    }
    for (double v : events.values) FUZZ_CHECK(!std::isnan(v), fuzz::Shown(bytes));
}

void CheckConstellationFile(const std::string& name, const std::string& bytes) {
    std::istringstream in(bytes);
    std::string header, problem;
    int shells = 0;
    (void)ReadLargeConstellation(in, name, header, shells, problem);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("settings", std::string("\x00", 1) + "C:\\Lumav\\data\r\n/usr/bin/localc\r\nStation, 1\r\n1\r\n0\r\n");
        fuzz::WriteSeed("numbers", std::string("\x01", 1) + "' list of values\r\n1 2.5 -3e4\r\n4,5 ; comment\r\n");
        fuzz::WriteSeed("points", std::string("\x02", 1) + std::string(208, '\0') + std::string(100, '\x3f'));
        fuzz::WriteSeed("events", std::string("\x03", 1) + "$ header\r\n$DATE 21 3 2004 12 0 0\r\n10 20\r\n; c\r\n30 40 50\r\n");
        fuzz::WriteSeed("constellation", std::string("\x04", 1) + "GPS\n" + "[GPS]\n1 2 3\n4 5 6\n");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const int which = in.U8() % 5;
    if (which == 4) {
        const std::string name = in.Chunk();
        CheckConstellationFile(name, in.Rest());
        return 0;
    }
    const std::string bytes = in.Rest();
    switch (which) {
        case 0: CheckSettingsFile(bytes); break;
        case 1: CheckNumberList(bytes); break;
        case 2: CheckPointFile(bytes); break;
        default: CheckThrustEvents(bytes); break;
    }
    return 0;
}
