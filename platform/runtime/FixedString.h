#pragma once
// Fixed-length texts (String * N), as records hold them: N characters of the Windows-1252 code page,
// one byte each. Assigning a longer text cuts it to N characters; a shorter one is padded with blanks.
// A text never assigned holds N zero characters, as the original runtime left it (records written
// before a field was set carry those zero bytes).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Files.h"

namespace rt {

// `utf8` as exactly n Windows-1252 bytes: cut or blank-padded.
std::string FixText(std::string_view utf8, std::size_t n);

template <std::size_t N>
class FixedString {
    static_assert(N > 0, "a fixed text has at least one character");

public:
    static constexpr std::size_t Length = N;

    FixedString() = default;
    explicit FixedString(std::string_view utf8) { Assign(utf8); }
    explicit FixedString(const std::string& utf8) { Assign(utf8); }
    explicit FixedString(const char* utf8) { Assign(utf8 ? std::string_view(utf8) : std::string_view()); }

    FixedString& operator=(std::string_view utf8) { Assign(utf8); return *this; }
    FixedString& operator=(const std::string& utf8) { Assign(utf8); return *this; }
    FixedString& operator=(const char* utf8) {
        Assign(utf8 ? std::string_view(utf8) : std::string_view());
        return *this;
    }

    void Assign(std::string_view utf8) {
        std::string bytes = FixText(utf8, N);
        std::memcpy(bytes_.data(), bytes.data(), N);
    }

    // The whole text in UTF-8, padding included (as the original gave it to the program).
    std::string Text() const { return FromCp1252(std::string_view(bytes_.data(), N)); }
    explicit operator std::string() const { return Text(); }
    // Without the trailing blanks and zero characters of the padding.
    std::string Trimmed() const {
        std::size_t n = N;
        while (n > 0 && (bytes_[n - 1] == ' ' || bytes_[n - 1] == '\0')) --n;
        return FromCp1252(std::string_view(bytes_.data(), n));
    }

    // The whole text with the zero characters of a never-assigned text as blanks: what a text file
    // written from a record holds.
    std::string BlankPadded() const {
        std::string t = Text();
        for (char& c : t)
            if (c == '\0') c = ' ';
        return t;
    }

    // The N bytes as stored in a record file.
    std::span<const std::uint8_t, N> Bytes() const {
        return std::span<const std::uint8_t, N>(reinterpret_cast<const std::uint8_t*>(bytes_.data()), N);
    }
    void SetBytes(std::span<const std::uint8_t> bytes) {
        // Fewer bytes than N leave the rest blank; more are cut.
        std::size_t n = bytes.size() < N ? bytes.size() : N;
        std::memcpy(bytes_.data(), bytes.data(), n);
        std::memset(bytes_.data() + n, ' ', N - n);
    }
    const char* Data() const { return bytes_.data(); }

    bool operator==(const FixedString& other) const = default;
    // Compared with a text as the original compared them: the whole padded text.
    friend bool operator==(const FixedString& a, std::string_view utf8) { return a.Text() == utf8; }

private:
    std::array<char, N> bytes_{};
};

}  // namespace rt
