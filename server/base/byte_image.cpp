/*
 * Builds and parses flat byte images. ByteWriter appends each field to a growing buffer, and
 * ByteReader reads at pos_, calling Need for the length before copying and advancing. Fixed-width
 * text written from a std::string is cut or zero-padded to exactly n bytes.
 */
#include "base/byte_image.h"

#include <algorithm>
#include <bit>

#include "base/errors.h"
#include "base/fixed_text.h"

void ByteWriter::Text(const std::string& text, std::size_t n) {
  const std::size_t kept = std::min(text.size(), n);
  bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
  // "abc" with n = 5 writes a, b, c, 0, 0; "abcdef" with n = 3 writes only abc.
  bytes_.insert(bytes_.end(), n - kept, 0);
}

void ByteWriter::Fixed(const FixedText& text) { Raw(text.Bytes()); }

void ByteWriter::Raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

void ByteWriter::Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

void ByteReader::PastEnd() { RaiseError(ErrorKind::InputPastEnd); }

// The float is the bit pattern of the four bytes U32 reads, not a converted integer.
float ByteReader::F32() { return std::bit_cast<float>(U32()); }

double ByteReader::F64() { return std::bit_cast<double>(Little(8)); }

std::string ByteReader::Text(std::size_t n) {
  Need(n);
  // All n bytes are kept as they are, zeros and padding included.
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
