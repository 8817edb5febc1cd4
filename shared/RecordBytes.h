#pragma once
// Little-endian field cursors for the record files. A record is encoded field after field in
// declaration order with nothing between the fields, so the offsets on file are the running sums of
// the field widths whatever the in-memory layout of the struct is.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>

namespace dbrecord {

class FieldWriter {
public:
    explicit FieldWriter(std::span<std::uint8_t> out) : out_(out) {}

    void Long(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
    void Integer(std::int16_t v) { Unsigned(static_cast<std::uint16_t>(v), 2); }
    void Double(double v) { Unsigned(std::bit_cast<std::uint64_t>(v), 8); }
    void Bytes(std::span<const std::uint8_t> bytes) {
        std::uint8_t* p = Take(bytes.size());
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    }
    template <std::size_t N>
    void Bytes(const std::array<std::uint8_t, N>& bytes) {
        Bytes(std::span<const std::uint8_t>(bytes.data(), N));
    }
    std::size_t Position() const { return pos_; }

private:
    void Unsigned(std::uint64_t v, std::size_t width) {
        std::uint8_t* p = Take(width);
        for (std::size_t i = 0; i < width; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::uint8_t* Take(std::size_t width) {
        if (pos_ + width > out_.size()) throw std::length_error("record field past the record end");
        std::uint8_t* p = out_.data() + pos_;
        pos_ += width;
        return p;
    }
    std::span<std::uint8_t> out_;
    std::size_t pos_ = 0;
};

class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> in) : in_(in) {}

    std::int32_t Long() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
    std::int16_t Integer() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(Unsigned(2))); }
    double Double() { return std::bit_cast<double>(Unsigned(8)); }
    std::span<const std::uint8_t> Bytes(std::size_t width) { return {Take(width), width}; }
    template <std::size_t N>
    void Bytes(std::array<std::uint8_t, N>& out) {
        const std::uint8_t* p = Take(N);
        std::memcpy(out.data(), p, N);
    }
    std::size_t Position() const { return pos_; }

private:
    std::uint64_t Unsigned(std::size_t width) {
        const std::uint8_t* p = Take(width);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        return v;
    }
    const std::uint8_t* Take(std::size_t width) {
        if (pos_ + width > in_.size()) throw std::length_error("record field past the record end");
        const std::uint8_t* p = in_.data() + pos_;
        pos_ += width;
        return p;
    }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
};

}  // namespace dbrecord
