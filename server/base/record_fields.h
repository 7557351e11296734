// One field list per stored record serves both directions, so the writer and
// the reader can never disagree on an offset. A record's image declares
//
//   void Fields(RecordIo& io, SomeRecord& r);
//
// listing the stored fields in order, and WriteRecord and ReadRecord run that
// list against a ByteWriter or a ByteReader. A record kept inside another one
// (an item inside a container or a character) is its own Fields call from the
// outer list, so this file never needs to know the records it stores.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/byte_image.h"
#include "base/errors.h"
#include "base/fixed_text.h"

class RecordIo {
 public:
  explicit RecordIo(ByteWriter& out) : out_(&out) {}
  explicit RecordIo(ByteReader& in) : in_(&in) {}

  // Inline: a large store passes millions of fields through here.
  void operator()(std::uint8_t& v) {
    if (in_)
      v = in_->U8();
    else
      out_->U8(v);
  }
  void operator()(std::int16_t& v) {
    if (in_)
      v = in_->I16();
    else
      out_->I16(v);
  }
  void operator()(std::int32_t& v) {
    if (in_)
      v = in_->I32();
    else
      out_->I32(v);
  }
  void operator()(float& v) {
    if (in_)
      v = in_->F32();
    else
      out_->F32(v);
  }
  // A double is stored as it is held: that is how the calendar dates are kept
  // (days since 30 December 1899), so they need nothing more.
  void operator()(double& v) {
    if (in_)
      v = in_->F64();
    else
      out_->F64(v);
  }
  // A double the game holds at full width but stores as a 32-bit float (the
  // clock times); toStored is the owner's narrowing, reading widens back.
  void operator()(double& v, float (*toStored)(double)) {
    if (in_)
      v = in_->F32();
    else
      out_->F32(toStored(v));
  }
  void operator()(FixedText& t) {
    if (in_)
      in_->Fixed(t);
    else
      out_->Fixed(t);
  }
  template <std::size_t N>
  void operator()(std::array<std::uint8_t, N>& bytes) {
    Bytes(bytes);
  }
  void Bytes(std::span<std::uint8_t> bytes) {
    if (in_)
      in_->Raw(bytes);
    else
      out_->Raw(bytes);
  }

 private:
  ByteWriter* out_ = nullptr;
  ByteReader* in_ = nullptr;
};

// Fields is found beside the record type, declared by the record's image.
template <class R>
void WriteRecord(ByteWriter& out, const R& r) {
  RecordIo io(out);
  // A writing RecordIo only ever reads the fields it is handed.
  Fields(io, const_cast<R&>(r));
}

template <class R>
void ReadRecord(ByteReader& in, R& r) {
  RecordIo io(in);
  Fields(io, r);
}

inline void CheckRecordLength(std::size_t length, std::size_t recordSize) {
  if (length != recordSize) RaiseError(ErrorKind::BadRecordLength);
}

// One record of a fixed size as an image of its own, in room's memory when
// it is large enough.
template <class R>
std::vector<std::uint8_t> RecordImage(const R& r, std::size_t recordSize, std::vector<std::uint8_t>&& room = {}) {
  ByteWriter out(std::move(room), recordSize);
  WriteRecord(out, r);
  CheckRecordLength(out.Size(), recordSize);
  return out.Take();
}

// Fills r from an image of exactly one record. An image of another length
// raises Bad record length before r is touched; once the length holds, every
// field is there, so r is never left half read.
template <class R>
void ReadRecordImage(std::span<const std::uint8_t> image, std::size_t recordSize, R& r) {
  CheckRecordLength(image.size(), recordSize);
  ByteReader in(image);
  ReadRecord(in, r);
}

// Records back to back with no header, as the whole-grid files keep them;
// written into room's memory when it is large enough (see ByteWriter).
template <class R>
std::vector<std::uint8_t> RecordsImage(std::span<R> records, std::size_t recordSize,
                                       std::vector<std::uint8_t>&& room = {}) {
  ByteWriter out(std::move(room), records.size() * recordSize);
  for (const R& r : records) WriteRecord(out, r);
  return out.Take();
}

// Fills every record from such an image. An image too short for them all
// raises Input past end of file, one too long Bad record length, before any
// record is touched.
template <class R>
void ReadRecordsImage(std::span<const std::uint8_t> image, std::span<R> records, std::size_t recordSize) {
  if (image.size() < records.size() * recordSize) RaiseError(ErrorKind::InputPastEnd);
  if (image.size() > records.size() * recordSize) RaiseError(ErrorKind::BadRecordLength);
  ByteReader in(image);
  for (R& r : records) ReadRecord(in, r);
}
