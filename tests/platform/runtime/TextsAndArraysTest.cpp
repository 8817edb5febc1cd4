#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Arrays.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "tests/support/RuntimeErrors.h"

namespace {

template <std::size_t N>
std::string Stored(const rt::FixedString<N>& s) {
    auto b = s.Bytes();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

}  // namespace

TEST(FixedString, PadsCutsAndStoresOneBytePerCharacter) {
    rt::FixedString<8> s;
    EXPECT_EQ(Stored(s), std::string(8, '\0'));  // never assigned
    s = "n°1";
    EXPECT_EQ(Stored(s), "n\xB0" "1     ");
    EXPECT_EQ(s.Text(), "n°1     ");
    EXPECT_EQ(s.Trimmed(), "n°1");
    s = "éèàçùêâî-cut";  // eight accented letters fill it, the rest is cut
    EXPECT_EQ(Stored(s), "\xE9\xE8\xE0\xE7\xF9\xEA\xE2\xEE");
    EXPECT_EQ(s.Text(), "éèàçùêâî");

    rt::FixedString<64> title("Studied case");
    EXPECT_EQ(title.Text().size(), 64u);
    EXPECT_TRUE(title == std::string("Studied case") + std::string(52, ' '));

    const std::uint8_t raw[] = {'E', 'a', 'r', 't', 'h', 0, 0};
    rt::FixedString<6> body;
    body.SetBytes(raw);
    EXPECT_EQ(body.Trimmed(), "Earth");
    EXPECT_EQ(rt::FixText("Moon", 6), "Moon  ");
}

TEST(TextFunctions, CountCharactersNotBytes) {
    const std::string t = "Theta° é";
    EXPECT_EQ(rt::Len(t), 8);
    EXPECT_EQ(rt::Left(t, 6), "Theta°");
    EXPECT_EQ(rt::Right(t, 3), "° é");
    EXPECT_EQ(rt::Mid(t, 6, 1), "°");
    EXPECT_EQ(rt::Mid(t, 7), " é");
    EXPECT_EQ(rt::Mid(t, 20, 2), "");
    EXPECT_EQ(rt::Left(t, 99), t);
    EXPECT_EQ(rt::InStr(t, "é"), 8);
    EXPECT_EQ(rt::InStr(3, "abcabc", "b"), 5);
    EXPECT_EQ(rt::InStr(1, "Lumav", "MAV", false), 3);
    EXPECT_EQ(rt::InStr("abc", "z"), 0);
    EXPECT_EQ(rt::InStr(2, "abc", ""), 2);
    EXPECT_EQ(rt::UCase("soleil éèàçœÿ"), "SOLEIL ÉÈÀÇŒŸ");
    EXPECT_EQ(rt::LCase("TERRE ÉŒ → X"), "terre éœ → x");
    EXPECT_EQ(rt::Trim("  a b  "), "a b");
    EXPECT_EQ(rt::LTrim("\t a"), "\t a");  // blanks only
    EXPECT_EQ(rt::Chr(176), "°");
    EXPECT_EQ(rt::Chr(128), "€");
    EXPECT_EQ(rt::Asc("é"), 233);
    EXPECT_EQ(rt::StringOf(3, "°x"), "°°°");
    EXPECT_EQ(rt::Space(2), "  ");
    EXPECT_EQ(rt::Replace("a b c", " ", "\u00A0"), "a\u00A0b\u00A0c");
    EXPECT_EQ(rt::Split("1,2,,3", ","), (std::vector<std::string>{"1", "2", "", "3"}));
    EXPECT_EQ(rt::Join({"a", "b"}, ", "), "a, b");
    for (auto bad : std::vector<std::function<void()>>{[] { rt::Mid("abc", 0); },
                                                      [] { rt::Left("abc", -1); },
                                                      [] { rt::Asc(""); },
                                                      [] { rt::Chr(256); },
                                                      [] { rt::InStr(0, "a", "a"); }})
        EXPECT_EQ(ErrorOf(bad), rt::ErrInvalidCall);
}

TEST(DynArray, DeclaredBoundsAndPreservingResize) {
    rt::DynArray<double> a;
    EXPECT_FALSE(a.IsDimensioned());
    EXPECT_EQ(ErrorOf([&] { a.UBound(); }), rt::ErrSubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { a[1] = 0; }), rt::ErrSubscriptOutOfRange);
    a.ReDim(1, 3);
    a[1] = 1;
    a[3] = 3;
    EXPECT_EQ(a.LBound(), 1);
    EXPECT_EQ(a.UBound(), 3);
    for (long bad : {0L, 4L}) EXPECT_EQ(ErrorOf([&] { a[bad] = 0; }), rt::ErrSubscriptOutOfRange) << bad;
    a.ReDimPreserve(1, 5);
    EXPECT_EQ(a[3], 3);
    EXPECT_EQ(a[5], 0);
    a.ReDimPreserve(1, 2);
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(ErrorOf([&] { a[3]; }), rt::ErrSubscriptOutOfRange);
    a.ReDim(0, 1);  // ReDim without Preserve clears
    EXPECT_EQ(a[1], 0);
    a.ReDim(1, 0);  // empty
    EXPECT_EQ(a.Size(), 0u);
    EXPECT_EQ(ErrorOf([&] { a.ReDim(5, 2); }), rt::ErrSubscriptOutOfRange);
    a.Erase();
    EXPECT_FALSE(a.IsDimensioned());
}

TEST(DynArray2, GridOfTwoDimensions) {
    // A porkchop grid: departure dates by arrival dates, 1-based.
    const long nA = 3, M = 4;
    rt::DynArray2<double> grid(1, nA, 1, M);
    for (long i = 1; i <= nA; ++i)
        for (long j = 1; j <= M; ++j) grid(i, j) = 10.0 * i + j;
    EXPECT_EQ(grid(3, 4), 34);
    EXPECT_EQ(grid.UBound(1), nA);
    EXPECT_EQ(grid.UBound(2), M);
    for (const auto& [i, j] : std::vector<std::pair<long, long>>{{0, 1}, {4, 1}, {1, 0}, {1, 5}})
        // Captured by copy: clang 14 cannot capture a structured binding itself.
        EXPECT_EQ(ErrorOf([&, i = i, j = j] { grid(i, j); }), rt::ErrSubscriptOutOfRange) << i << "," << j;
    EXPECT_EQ(ErrorOf([&] { grid.UBound(3); }), rt::ErrSubscriptOutOfRange);

    grid.ReDimPreserve(1, nA, 1, M + 2);  // only the last dimension may change
    EXPECT_EQ(grid(2, 3), 23);
    EXPECT_EQ(grid(3, 6), 0);
    EXPECT_EQ(ErrorOf([&] { grid.ReDimPreserve(1, nA + 1, 1, M); }), rt::ErrSubscriptOutOfRange);
    grid.ReDim(0, 1, 0, 1);
    EXPECT_EQ(grid(1, 1), 0);
}
