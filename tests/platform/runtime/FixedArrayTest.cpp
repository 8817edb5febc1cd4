#include <gtest/gtest.h>

#include "platform/runtime/FixedArray.h"
#include "platform/runtime/OneBased.h"

TEST(FixedArray, IndexesWithinDeclaredBoundsAndRaisesOutside) {
    rt::FixedArray<double, 1, 3> v{};
    v[1] = 1.5;
    v[3] = 3.5;
    EXPECT_EQ(v(1), 1.5);
    EXPECT_EQ(v[3], 3.5);
    for (long bad : {0L, 4L, -1L}) {
        try {
            v[bad] = 0;
            FAIL() << "index " << bad << " did not raise";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::ErrSubscriptOutOfRange);
        }
    }
    rt::FixedArray<int, -10, 101> wide{};
    wide[-10] = 7;
    wide[101] = 8;
    EXPECT_EQ(wide.data[0], 7);
    EXPECT_EQ(wide.data[111], 8);
}

// The 1-based view reads and writes element i at the storage's i - 1 and holds no pointer before the
// storage's start: clang's constant evaluation rejects such a pointer (GCC's lets it pass).
constexpr double ThroughOneBasedView() {
    rt::FixedArray<double, 1, 3> a{};
    const rt::OneBased<double> v(a.data);
    for (long i = 1; i <= 3; ++i) v[i] = static_cast<double>(10 * i);
    const rt::OneBased<const double> r(a.data);
    return r[1] + r[3] + a[2];
}
static_assert(ThroughOneBasedView() == 60);
