#include "platform/forms/FormRegistry.h"

namespace forms {

namespace {
// Filled during static initialisation of the program and of libraries as they load; built on
// first use since registrations may come before this file's own statics are initialised.
std::vector<FormAccessor>& Accessors() {
    static auto* accessors = new std::vector<FormAccessor>;
    return *accessors;
}
}  // namespace

std::vector<FormAccessor> RegisteredForms() { return Accessors(); }

namespace detail {
bool RegisterForm(FormAccessor accessor) {
    Accessors().push_back(accessor);
    return true;
}
}  // namespace detail

}  // namespace forms
