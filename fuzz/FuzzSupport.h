#pragma once
// What every fuzz target shares: reading its input as a sequence of fields, a scratch folder for the
// files it writes, and the checks that turn a broken rule into a crash the fuzzer keeps.
//
// The rule on errors: a routine that raises may let only the runtime's own error (rt::RuntimeError)
// leave; a routine that traps its errors lets nothing leave. Targets therefore catch exactly
// rt::RuntimeError where the routine may raise, and nothing anywhere else: any other exception ends
// the process (std::terminate) and the fuzzer reports the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace fuzz {

// Fields taken from the front of the input. Past its end every field reads as zero or empty, so any
// input is a valid one.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    std::uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | (U8() << 8)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) | (static_cast<std::uint32_t>(U16()) << 16); }
    std::uint64_t U64() { return static_cast<std::uint64_t>(U32()) | (static_cast<std::uint64_t>(U32()) << 32); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // Any bit pattern: NaNs, infinities and subnormals included.
    double Double();
    // n bytes, fewer at the end of the input.
    std::string Bytes(std::size_t n);
    // A field of its own length: two bytes of length, then the bytes.
    std::string Chunk() { return Bytes(U16()); }
    // Everything left.
    std::string Rest() { return Bytes(size_ - (pos_ < size_ ? pos_ : size_)); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The encoder of the same fields, for the seed inputs.
class Writer {
public:
    Writer& U8(std::uint8_t v) { out_ += static_cast<char>(v); return *this; }
    Writer& U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8)); }
    Writer& U32(std::uint32_t v) { return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16)); }
    Writer& U64(std::uint64_t v) { return U32(static_cast<std::uint32_t>(v)).U32(static_cast<std::uint32_t>(v >> 32)); }
    Writer& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Writer& Double(double v);
    Writer& Bytes(std::string_view b) { out_ += b; return *this; }
    Writer& Chunk(std::string_view b);
    const std::string& Text() const { return out_; }

private:
    std::string out_;
};

// Prepares the process once: the offscreen platform, a settings folder and a working folder inside
// the scratch folder, and a dialog responder that answers every box with its default button silently.
void Init();
// A folder of this process, removed at exit.
const std::string& ScratchFolder();
// Removes a folder and everything in it (no error when it is missing).
void RemoveTree(const std::string& path);
void MakeFolder(const std::string& path);
// Whole file as bytes ("" when it is missing); writes a file.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
bool Exists(const std::string& path);

// A printable form of bytes for the failure messages.
std::string Shown(std::string_view bytes);

[[noreturn]] void Fail(const char* what, const std::string& detail);

// Seeds: when LUMAV_FUZZ_WRITE_SEEDS names a folder, Init's caller writes its seed inputs there and the
// process ends; fuzz/run --seeds uses it to rewrite the committed corpus.
const char* SeedFolder();
void WriteSeed(const std::string& name, const std::string& bytes);

}  // namespace fuzz

// A condition the target checks on every input; false ends the process with the message.
#define FUZZ_CHECK(cond, detail)                                        \
    do {                                                                \
        if (!(cond)) ::fuzz::Fail(#cond, (detail));                     \
    } while (0)

// Runs a statement of a routine that may raise: its own error is expected, anything else escapes.
#define FUZZ_RAISES_ONLY_RUNTIME(statement) \
    try {                                   \
        statement;                          \
    } catch (const rt::RuntimeError&) {     \
    }
