// What the whole-program view tests share: the sample database, waiting on the event loop, and a
// user's press of a button or choice of a menu entry through the view.
#pragma once

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/forms/Form.h"
#include "platform/view/QtView.h"

namespace viewdriving {

// The shipped sample database: 1 a low-thrust raising, 2 a GTO to GEO raising, 3 a coast of one
// period ended by TIME_END.
inline const std::filesystem::path kSampleDatabase = std::filesystem::path(LUMAV_FIXTURES) / ".." / ".." / "data";

// A folder of the program's own, made the working folder, holding the settings file and a copy of
// the sample database in data/, as a user's working folder does.
inline std::filesystem::path ProgramFolderWithSampleDatabase(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "no temporary folder " << pattern;
        return {};
    }
    const fs::path root = pattern;
    fs::current_path(root);
    fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", root / "Lumav.ini");
    fs::create_directory(root / "data");
    for (const auto& entry : fs::directory_iterator(kSampleDatabase))
        if (entry.path().extension() == ".set") fs::copy_file(entry.path(), root / "data" / entry.path().filename());
    return root;
}

template <class F>
bool PumpUntil(F&& condition, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition() && std::chrono::steady_clock::now() < end) {
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// A button the user can see and reach, pressed.
inline void Press(view::QtView& view, forms::CommandButton& b) {
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(b));
    ASSERT_NE(button, nullptr) << b.Name();
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << b.Name() << " cannot be pressed";
    button->click();
}

// A menu entry the user can reach, chosen.
inline void Choose(view::QtView& view, forms::Menu& m) {
    QAction* action = view.ActionOf(m);
    ASSERT_NE(action, nullptr) << m.Name();
    ASSERT_TRUE(action->isEnabled()) << m.Name();
    action->trigger();
}

}  // namespace viewdriving
