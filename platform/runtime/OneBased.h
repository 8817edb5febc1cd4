#pragma once
// A 1-based view of contiguous storage for the hot loops that have checked their bounds once: element
// i is first[i - 1]. The offset is taken in the index, never in the pointer: a pointer made before
// the storage's start is undefined even when nothing reads through it, and the compiler folds the
// constant offset into the address either way.

namespace rt {

template <typename T>
class OneBased {
public:
    // first is the storage's first element, which the view calls element 1.
    constexpr explicit OneBased(T* first) noexcept : first_(first) {}
    constexpr T& operator[](long i) const noexcept { return first_[i - 1]; }

private:
    T* first_;
};

}  // namespace rt
