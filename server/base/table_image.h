// The image of a table file: the table's upper bound as a 32-bit signed
// number, then every record from the table's lower bound to it, back to back.
// A stored bound is checked against the bytes that follow it before any table
// is sized from it, so a damaged header can neither allocate a giant table nor
// leave records half read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/byte_image.h"
#include "base/checked_table.h"
#include "base/errors.h"

// The image's size, for a buffer made ready to take it.
template <class T>
std::size_t TableImageSize(const CheckedTable<T>& table, std::size_t recordSize) {
  return 4 + static_cast<std::size_t>(table.Count()) * recordSize;
}

// Written into room's memory when it is large enough (see ByteWriter).
template <class T, class WriteRecord>
std::vector<std::uint8_t> TableImage(const CheckedTable<T>& table, std::size_t recordSize, WriteRecord write,
                                     std::vector<std::uint8_t>&& room = {}) {
  ByteWriter out(std::move(room), TableImageSize(table, recordSize));
  out.I32(table.Upper());
  for (const T& record : table) write(out, record);
  return out.Take();
}

// Reads the stored upper bound and checks that the records it announces from
// lower on are all there. A bound below lower - 1 raises Bad record length;
// records missing at the end raise Input past end of file.
inline std::int32_t ReadTableBound(ByteReader& in, int lower, std::size_t recordSize) {
  const std::int32_t upper = in.I32();
  const long long count = static_cast<long long>(upper) - lower + 1;
  if (count < 0) RaiseError(ErrorKind::BadRecordLength);
  if (static_cast<unsigned long long>(count) * recordSize > in.Remaining()) RaiseError(ErrorKind::InputPastEnd);
  return upper;
}

// Replaces the table by the stored one: the table is made lower..sizeFor(stored
// bound), all fresh, and the stored records fill it from its lower bound.
// sizeFor may only widen the table (the owners' minimum sizes); the rows past
// the stored ones stay fresh. Bytes past the stored records raise Bad record
// length: the next save would drop them unseen. Returns the stored bound.
template <class T, class ReadRecord, class SizeFor>
std::int32_t ReadTableImage(std::span<const std::uint8_t> image, CheckedTable<T>& table, std::size_t recordSize,
                            ReadRecord read, SizeFor sizeFor) {
  ByteReader in(image);
  const std::int32_t stored = ReadTableBound(in, table.Lower(), recordSize);
  const std::int32_t upper = sizeFor(stored);
  if (upper < stored) RaiseError(ErrorKind::SubscriptOutOfRange);
  const long long count = static_cast<long long>(stored) - table.Lower() + 1;
  if (in.Remaining() != static_cast<std::size_t>(count) * recordSize) RaiseError(ErrorKind::BadRecordLength);
  table.Redim(upper, false);
  for (long long i = table.Lower(); i <= stored; ++i) read(in, table.at(static_cast<int>(i)));
  return stored;
}

template <class T, class ReadRecord>
std::int32_t ReadTableImage(std::span<const std::uint8_t> image, CheckedTable<T>& table, std::size_t recordSize,
                            ReadRecord read) {
  return ReadTableImage(image, table, recordSize, read, [](std::int32_t stored) { return stored; });
}
