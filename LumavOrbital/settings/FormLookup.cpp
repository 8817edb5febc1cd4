#include "LumavOrbital/settings/FormLookup.h"

forms::Form* LoadedFormNamed(const std::string& formName) {
    for (forms::Form* f : forms::LoadedForms())
        if (f->Name() == formName) return f;
    return nullptr;
}

forms::Control* LoadedControl(const std::string& formName, const std::string& controlName, int index) {
    forms::Form* f = LoadedFormNamed(formName);
    return f ? f->FindControl(controlName, index) : nullptr;
}

void SetLoadedFormVisible(const std::string& formName, bool visible) {
    if (forms::Form* f = LoadedFormNamed(formName)) f->SetVisible(visible);
}
