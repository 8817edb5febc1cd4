// The view's tests need a QApplication: offscreen when there is no display, on a screen of
// 1600 x 1000 pixels, the desktop the windows are made to fit.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool offscreen = !platform || std::string(platform) == "offscreen";
    const QString config =
        QDir::temp().filePath(QStringLiteral("lumav-view-screen-%1.json").arg(QCoreApplication::applicationPid()));
    if (offscreen) {
        QFile file(config);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    // Forms show paths under the home folder (the browser's proposed new database): a home with a
    // name as short as a user's, not one deep in the build folder, so that the pictures show what a
    // user sees. It is the program's own, and goes with it.
    const QString home = QDir::temp().filePath(QStringLiteral("lumav-home-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(home).removeRecursively();
    if (offscreen) QFile::remove(config);
    return result;
}
