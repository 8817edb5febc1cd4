#pragma once
// Forms of folders above this one (the main window, the run control panel) and forms still being
// written are reached by name among the loaded forms, so that this folder links nothing above it.
#include <string>

#include "platform/forms/Form.h"

// The loaded form of that name, or nullptr when it is not loaded.
forms::Form* LoadedFormNamed(const std::string& formName);
// A control of a loaded form, or nullptr when the form is not loaded.
forms::Control* LoadedControl(const std::string& formName, const std::string& controlName, int index = -1);
// Shows or hides a loaded form; a form that is not loaded is left alone.
void SetLoadedFormVisible(const std::string& formName, bool visible);
