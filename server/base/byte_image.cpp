#include "base/byte_image.h"

#include <algorithm>
#include <bit>

#include "base/errors.h"
#include "base/fixed_text.h"

namespace {

// Every field goes through these two, so the images stay little-endian
// whatever the host.
template <class U>
void PutLittle(std::vector<std::uint8_t>& out, U v) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

template <class U>
U GetLittle(const std::uint8_t* p) {
  U v = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return v;
}

}  // namespace

void ByteWriter::U8(std::uint8_t v) { bytes_.push_back(v); }
void ByteWriter::I16(std::int16_t v) { PutLittle(bytes_, static_cast<std::uint16_t>(v)); }
void ByteWriter::U16(std::uint16_t v) { PutLittle(bytes_, v); }
void ByteWriter::I32(std::int32_t v) { PutLittle(bytes_, static_cast<std::uint32_t>(v)); }
void ByteWriter::U32(std::uint32_t v) { PutLittle(bytes_, v); }
void ByteWriter::F32(float v) { PutLittle(bytes_, std::bit_cast<std::uint32_t>(v)); }
void ByteWriter::F64(double v) { PutLittle(bytes_, std::bit_cast<std::uint64_t>(v)); }

void ByteWriter::Text(const std::string& text, std::size_t n) {
  const std::size_t kept = std::min(text.size(), n);
  bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
  bytes_.insert(bytes_.end(), n - kept, 0);
}

void ByteWriter::Fixed(const FixedText& text) { Raw(text.Bytes()); }

void ByteWriter::Raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

void ByteWriter::Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

void ByteReader::Need(std::size_t n) const {
  if (n > Remaining()) RaiseError(ErrorKind::InputPastEnd);
}

std::uint8_t ByteReader::U8() {
  Need(1);
  return bytes_[pos_++];
}

std::int16_t ByteReader::I16() { return static_cast<std::int16_t>(U16()); }

std::uint16_t ByteReader::U16() {
  Need(2);
  const auto v = GetLittle<std::uint16_t>(bytes_.data() + pos_);
  pos_ += 2;
  return v;
}

std::int32_t ByteReader::I32() { return static_cast<std::int32_t>(U32()); }

std::uint32_t ByteReader::U32() {
  Need(4);
  const auto v = GetLittle<std::uint32_t>(bytes_.data() + pos_);
  pos_ += 4;
  return v;
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

double ByteReader::F64() {
  Need(8);
  const auto v = GetLittle<std::uint64_t>(bytes_.data() + pos_);
  pos_ += 8;
  return std::bit_cast<double>(v);
}

std::string ByteReader::Text(std::size_t n) {
  Need(n);
  std::string out(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  return out;
}

void ByteReader::Fixed(FixedText& text) { Raw(text.MutableBytes()); }

void ByteReader::Raw(std::span<std::uint8_t> out) {
  Need(out.size());
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), out.size(), out.begin());
  pos_ += out.size();
}

void ByteReader::Skip(std::size_t n) {
  Need(n);
  pos_ += n;
}
