/*
 * Finds forms and their controls by name among the loaded forms; every helper returns nullptr or
 * does nothing when the form is not loaded.
 */
#include "LumavOrbital/settings/FormLookup.h"

forms::Form* LoadedFormNamed(const std::string& formName) { return forms::FindLoadedForm(formName); }

forms::Control* LoadedControl(const std::string& formName, const std::string& controlName, int index) {
    forms::Form* f = LoadedFormNamed(formName);
    return f ? f->FindControl(controlName, index) : nullptr;
}

void SetLoadedFormVisible(const std::string& formName, bool visible) {
    if (forms::Form* f = LoadedFormNamed(formName)) f->SetVisible(visible);
}
