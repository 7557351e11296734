/*
 * Builds, parses and applies the patch format: an 8-byte marker, then per write a 64-bit offset, a
 * 32-bit length and the bytes, then a 64-bit count of writes, every number little-endian.
 * RecordPatchImage writes that layout, ParseRecordPatch accepts only an image whose trailing count
 * matches the writes it read, and ApplyRecordPatch reads a patch file, parses it whole and only
 * then opens the target and writes each record in place.
 */
#include "platform/record_patch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/data_folder.h"

namespace platform {

namespace {

constexpr char kMarker[8] = {'T', 'M', 'P', 'A', 'T', 'C', 'H', '1'};

void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  // Least significant byte first: 0x0102 in two bytes gives 02 then 01.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool GetLE(std::span<const std::uint8_t> in, std::size_t& at, int bytes, std::uint64_t& value) {
  // Fails without moving at when fewer than bytes remain.
  if (in.size() - at < static_cast<std::size_t>(bytes)) return false;
  value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
  at += static_cast<std::size_t>(bytes);
  return true;
}

}  // namespace

std::size_t RecordPatchSize(std::size_t count, std::size_t recordSize) {
  // One write of 8 bytes: 8 of marker, 12 + 8 for the write, 8 of count, 36 in all.
  return sizeof kMarker + count * (12 + recordSize) + 8;
}

void RecordPatchImage(std::span<const RecordView> writes, std::vector<std::uint8_t>& out) {
  std::size_t size = RecordPatchSize(0, 0);
  for (const RecordView& w : writes) size += 12 + w.Bytes.size();
  out.clear();
  out.reserve(size);
  out.insert(out.end(), kMarker, kMarker + sizeof kMarker);
  for (const RecordView& w : writes) {
    PutLE(out, static_cast<std::uint64_t>(w.Offset), 8);
    PutLE(out, w.Bytes.size(), 4);
    out.insert(out.end(), w.Bytes.begin(), w.Bytes.end());
  }
  PutLE(out, writes.size(), 8);
}

void RecordPatchImage(const std::vector<RecordWrite>& writes, std::vector<std::uint8_t>& out) {
  std::vector<RecordView> views;
  views.reserve(writes.size());
  for (const RecordWrite& w : writes) views.push_back({w.Offset, w.Bytes});
  RecordPatchImage(views, out);
}

std::vector<std::uint8_t> RecordPatchImage(const std::vector<RecordWrite>& writes) {
  std::vector<std::uint8_t> out;
  RecordPatchImage(writes, out);
  return out;
}

bool ParseRecordPatch(std::span<const std::uint8_t> image, std::vector<RecordWrite>& writes) {
  writes.clear();
  if (image.size() < sizeof kMarker + 8 || std::memcmp(image.data(), kMarker, sizeof kMarker) != 0) return false;
  // The last 8 bytes are the count, kept out of the writes' reach by reading them through
  // image.first(end).
  const std::size_t end = image.size() - 8;
  std::size_t at = sizeof kMarker;
  while (at < end) {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    if (!GetLE(image.first(end), at, 8, offset) || !GetLE(image.first(end), at, 4, length)) return false;
    // Offsets above INT64_MAX cannot be held in the signed Offset; a length past end means the
    // patch was cut inside a write.
    if (offset > static_cast<std::uint64_t>(INT64_MAX) || end - at < length) return false;
    RecordWrite w;
    w.Offset = static_cast<std::int64_t>(offset);
    w.Bytes.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                   image.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    writes.push_back(std::move(w));
  }
  std::size_t tail = end;
  std::uint64_t count = 0;
  // For a 36-byte patch: end is 28, the one write runs from 8 to 28, and the count is read from 28
  // to 36.
  return GetLE(image, tail, 8, count) && count == writes.size();
}

bool ApplyRecordPatch(const std::string& patchPath, const std::string& targetPath, std::string& error) {
  std::vector<std::uint8_t> image;
  if (!ReadWholeFile(patchPath, image)) {
    error = LastFileError();
    return false;
  }
  std::vector<RecordWrite> writes;
  if (!ParseRecordPatch(image, writes)) {
    error = patchPath + " is not a whole record patch";
    return false;
  }
  // Opened only after the whole patch parsed, so a damaged patch leaves the target untouched.
  const int fd = OpenOwnerOnly(targetPath, O_WRONLY);
  if (fd < 0) {
    error = "cannot open " + targetPath + ": " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (const RecordWrite& w : writes) {
    std::size_t done = 0;
    while (ok && done < w.Bytes.size()) {
      const ssize_t n = ::pwrite(fd, w.Bytes.data() + done, w.Bytes.size() - done,
                                 static_cast<off_t>(w.Offset) + static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        ok = false;
      else
        done += static_cast<std::size_t>(n);
    }
    if (!ok) break;
  }
  // fdatasync puts the written bytes on the disk before the patch counts as applied.
  if (ok && ::fdatasync(fd) != 0) ok = false;
  if (!ok) error = "cannot write " + targetPath + ": " + std::strerror(errno);
  ::close(fd);
  return ok;
}

}  // namespace platform
