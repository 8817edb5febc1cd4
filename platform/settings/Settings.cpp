#include "platform/settings/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <cstdlib>

namespace {

// Section and key names may hold characters that QSettings reads as structure ('/' starts a group,
// '\\' is its escape): they are percent-encoded so that every name stays one plain key.
QString Escape(const std::string& name) {
    QString out;
    for (QChar c : QString::fromStdString(name)) {
        if (c == '/' || c == '\\' || c == '%')
            out += QString("%%1").arg(c.unicode(), 2, 16, QChar('0'));
        else
            out += c;
    }
    return out;
}

std::string Unescape(const QString& name) {
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size()) {
            bool ok = false;
            const int code = name.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += name[i];
    }
    return out.toStdString();
}

QString FileOf(const std::string& appName) {
    QDir dir(QString::fromStdString(SettingsFolder()));
    dir.mkpath(".");
    QString file = Escape(appName.empty() ? std::string("default") : appName);
    file.replace('%', '_');
    return dir.filePath(file + ".ini");
}

QString KeyOf(const std::string& section, const std::string& key) { return Escape(section) + "/" + Escape(key); }

}  // namespace

std::string SettingsFolder() {
    if (const char* dir = std::getenv("LUMAV_SETTINGS_DIR"); dir && *dir) return dir;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return (base + "/LumavOrbital").toStdString();
}

std::string SettingsFile(const std::string& appName) { return FileOf(appName).toStdString(); }

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    QSettings store(FileOf(appName), QSettings::IniFormat);
    const QVariant v = store.value(KeyOf(section, key));
    return v.isValid() ? v.toString().toStdString() : defaultValue;
}

bool SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value) {
    QSettings store(FileOf(appName), QSettings::IniFormat);
    store.setValue(KeyOf(section, key), QString::fromStdString(value));
    store.sync();
    return store.status() == QSettings::NoError;
}

void DeleteSetting(const std::string& appName, const std::string& section, const std::string& key) {
    QSettings store(FileOf(appName), QSettings::IniFormat);
    if (key.empty())
        store.remove(Escape(section));
    else
        store.remove(KeyOf(section, key));
    store.sync();
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section) {
    QSettings store(FileOf(appName), QSettings::IniFormat);
    store.beginGroup(Escape(section));
    std::vector<std::pair<std::string, std::string>> all;
    for (const QString& k : store.childKeys()) all.emplace_back(Unescape(k), store.value(k).toString().toStdString());
    store.endGroup();
    return all;
}
