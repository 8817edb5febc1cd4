#pragma once
// Runtime errors raised by the platform services, numbered as the original runtime numbered them,
// so that a routine's guard can report them the way the program always has.
#include <stdexcept>
#include <string>

namespace rt {

enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscriptOutOfRange = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileNameOrNumber = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIO = 57,
    ErrFileAlreadyExists = 58,
    ErrBadRecordLength = 59,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrBadRecordNumber = 63,
    ErrTooManyFiles = 67,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    // The form model's.
    ErrNoSuchElement = 340,          // control array element doesn't exist
    ErrDesignElementUnload = 362,    // can't unload controls created at design time
    ErrInvalidPropertyValue = 380,
    ErrPropertyReadOnly = 383,       // 'Text' of a drop-down list that is none of its items
    ErrFormAlreadyShown = 400,       // form already displayed; can't show modally
    // The common controls'.
    ErrElementNotFound = 35600,      // index out of bounds / no element with that key
    ErrImageListInUse = 35611,       // image size of a list that holds images
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int Number() const noexcept { return number_; }

private:
    int number_;
};

[[noreturn]] inline void Raise(int number, const std::string& description) {
    throw RuntimeError(number, description);
}

}  // namespace rt
