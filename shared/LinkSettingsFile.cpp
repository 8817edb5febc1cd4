#include "shared/LinkSettingsFile.h"

#include <exception>

#include "platform/runtime/Files.h"
#include "shared/Alerts.h"

std::string EncodeLinkValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '%': out += "%25"; break;
            case '"': out += "%22"; break;
            case '\r': out += "%0D"; break;
            case '\n': out += "%0A"; break;
            default: out += c;
        }
    }
    return out;
}

std::string DecodeLinkValue(const std::string& stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '%' && i + 2 < stored.size()) {
            const std::string code = stored.substr(i + 1, 2);
            const char* decoded = code == "25" ? "%" : code == "22" ? "\"" : code == "0D" ? "\r" : code == "0A" ? "\n" : nullptr;
            if (decoded) {
                out += decoded;
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

std::string LinkSettingsLine(const LinkSettingsValues& values) {
    std::string line;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k) line += ",";
        line += "\"" + EncodeLinkValue(values[k]) + "\"";
    }
    return line;
}

int ParseLinkSettingsLine(const std::string& line, LinkSettingsValues& values) {
    int read = 0;
    std::size_t pos = 0;
    while (read < static_cast<int>(values.size())) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos >= line.size() || line[pos] == '\r' || line[pos] == '\n') break;
        std::string field;
        if (line[pos] == '"') {
            const std::size_t end = line.find('"', pos + 1);
            if (end == std::string::npos) break;
            field = line.substr(pos + 1, end - pos - 1);
            pos = end + 1;
            while (pos < line.size() && line[pos] != ',') ++pos;
        } else {
            const std::size_t end = line.find(',', pos);
            field = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            while (!field.empty() && (field.back() == ' ' || field.back() == '\r' || field.back() == '\n')) field.pop_back();
            pos = end == std::string::npos ? line.size() : end;
        }
        values[static_cast<std::size_t>(read++)] = DecodeLinkValue(field);
        if (pos < line.size() && line[pos] == ',') ++pos;
        else break;
    }
    return read;
}

std::string LinkSettingsFileIn(const std::string& folder) { return rt::NativePath(folder + "/BonLumav.ini"); }

void WriteLinkSettingsFile(const std::string& path, const LinkSettingsValues& values) {
    rt::WriteWholeFile(path, LinkSettingsLine(values) + rt::CrLf);
}

bool SaveLinkSettingsIn(std::string& folder, const LinkSettingsValues& values, bool& failureSaid) {
    std::string path = folder.empty() ? std::string("BonLumav.ini") : folder + "/BonLumav.ini";
    try {
        if (folder.empty()) folder = rt::CurDir();
        path = LinkSettingsFileIn(folder);
        WriteLinkSettingsFile(path, values);
        failureSaid = false;
        return true;
    } catch (const std::exception& e) {
        // The link still works for this session; only its memory for the next one is lost.
        if (!failureSaid) {
            failureSaid = true;
            UserWarning("The link settings file " + path + " cannot be written: " + e.what());
        }
        return false;
    }
}
