// Little-endian byte images of stored records and messages, written and read
// field by field (never by copying a struct), so sizes and offsets are exact.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class FixedText;

// Appends fields to a growing image.
class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(std::size_t reserve) { bytes_.reserve(reserve); }
  // Writes into room's memory, emptied first: a caller that keeps an image's
  // buffer from one write to the next (the world save, whose images the loop
  // builds while the game waits) takes no fresh memory once room is large
  // enough; fresh pages cost far more than the writing.
  ByteWriter(std::vector<std::uint8_t>&& room, std::size_t reserve) : bytes_(std::move(room)) {
    bytes_.clear();
    bytes_.reserve(reserve);
  }

  // The number fields are written inline: a record's image is thousands of them.
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void I16(std::int16_t v) { Put(static_cast<std::uint16_t>(v)); }
  void U16(std::uint16_t v) { Put(v); }
  void I32(std::int32_t v) { Put(static_cast<std::uint32_t>(v)); }
  void U32(std::uint32_t v) { Put(v); }
  void F32(float v) { Put(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { Put(std::bit_cast<std::uint64_t>(v)); }
  // Exactly n bytes: the text's bytes, then zeros up to n (longer texts are cut).
  void Text(const std::string& text, std::size_t n);
  void Fixed(const FixedText& text);  // its raw bytes, as kept
  void Raw(std::span<const std::uint8_t> bytes);
  void Zeros(std::size_t n);

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  // Every number goes through this, so the images stay little-endian
  // whatever the host: its bytes from the lowest up.
  template <class U>
  void Put(U v) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof(U));
    std::uint8_t* const out = bytes_.data() + at;
    for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::vector<std::uint8_t> bytes_;
};

// Reads fields from an image; reading past its end raises Input past end of file.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The number fields are read inline: a large store decodes millions of them.
  std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
  float F32();
  double F64();
  std::string Text(std::size_t n);  // n raw bytes as a string, nothing trimmed
  void Fixed(FixedText& text);      // fills the text's whole width with raw bytes
  void Raw(std::span<std::uint8_t> out);
  void Skip(std::size_t n);

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

 private:
  void Need(std::size_t n) const {
    if (n > Remaining()) PastEnd();
  }
  [[noreturn]] static void PastEnd();
  // The next n bytes (up to 8) as a little-endian number, whatever the host.
  std::uint64_t Little(std::size_t n) {
    Need(n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += n;
    return v;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};
