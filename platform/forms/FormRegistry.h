#pragma once
// Every form class with a program-wide instance (FormInstance<T>, Form.h) is listed here as its
// program or library is loaded, so that tools and tests can reach every form of the process
// without a hand-kept list. A form joins by defining its accessor; nothing else is needed.
#include <vector>

namespace forms {

class Form;
template <typename T>
T& FormInstance();

// Returns the program-wide instance of one form class, building and loading it when needed.
using FormAccessor = Form& (*)();

// The accessors of every registered form class, in registration order: one entry per class and
// per deliverable that holds it (a form compiled into both deliverables has two).
std::vector<FormAccessor> RegisteredForms();

namespace detail {
bool RegisterForm(FormAccessor accessor);

// Instantiated by FormInstance<T>: its initialisation registers T when the image that holds the
// accessor is loaded.
template <typename T>
struct FormRegistration {
    static Form& Instance() { return FormInstance<T>(); }
    static const bool registered;
};
template <typename T>
const bool FormRegistration<T>::registered = RegisterForm(&FormRegistration<T>::Instance);
}  // namespace detail

}  // namespace forms
