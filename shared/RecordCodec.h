#pragma once
// Frame of the record codecs. Each record type has one field list, a template run with a writer to
// encode and with a reader to decode, so that the two directions can never disagree on the layout.
// The list must add up to the record length exactly.
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/RecordBytes.h"
#include "platform/runtime/FixedArray.h"
#include "platform/runtime/FixedString.h"

namespace dbrecord {

inline void Field(FieldWriter& w, const std::int32_t& v) { w.Long(v); }
inline void Field(FieldReader& r, std::int32_t& v) { v = r.Long(); }
inline void Field(FieldWriter& w, const std::int16_t& v) { w.Integer(v); }
inline void Field(FieldReader& r, std::int16_t& v) { v = r.Integer(); }
inline void Field(FieldWriter& w, const double& v) { w.Double(v); }
inline void Field(FieldReader& r, double& v) { v = r.Double(); }

// Reserved bytes travel as they are.
template <std::size_t N>
void Field(FieldWriter& w, const std::array<std::uint8_t, N>& b) { w.Bytes(b); }
template <std::size_t N>
void Field(FieldReader& r, std::array<std::uint8_t, N>& b) { r.Bytes(b); }

// Fixed texts: their Windows-1252 bytes, blank-padded by the text itself.
template <std::size_t N>
void Field(FieldWriter& w, const rt::FixedString<N>& t) { w.Bytes(std::span<const std::uint8_t>(t.Bytes())); }
template <std::size_t N>
void Field(FieldReader& r, rt::FixedString<N>& t) { t.SetBytes(r.Bytes(N)); }

// Arrays of fields, lowest index first.
template <typename T, long Lo, long Hi>
void Field(FieldWriter& w, const rt::FixedArray<T, Lo, Hi>& a) { for (const T& v : a) Field(w, v); }
template <typename T, long Lo, long Hi>
void Field(FieldReader& r, rt::FixedArray<T, Lo, Hi>& a) { for (T& v : a) Field(r, v); }

template <typename Record, typename FieldList>
std::vector<std::uint8_t> Encode(const Record& record, std::size_t length, FieldList&& fields) {
    std::vector<std::uint8_t> bytes(length, 0);
    FieldWriter w(bytes);
    fields(w, record);
    if (w.Position() != length)
        throw std::logic_error("record fields end at " + std::to_string(w.Position()) + ", not " + std::to_string(length));
    return bytes;
}

// The record is only changed when the buffer holds a whole record.
template <typename Record, typename FieldList>
void Decode(std::span<const std::uint8_t> bytes, Record& record, std::size_t length, FieldList&& fields) {
    if (bytes.size() < length)
        throw std::length_error("record of " + std::to_string(bytes.size()) + " bytes, " + std::to_string(length) + " needed");
    FieldReader r(bytes.first(length));
    Record decoded = record;
    fields(r, decoded);
    if (r.Position() != length)
        throw std::logic_error("record fields end at " + std::to_string(r.Position()) + ", not " + std::to_string(length));
    record = decoded;
}

}  // namespace dbrecord

