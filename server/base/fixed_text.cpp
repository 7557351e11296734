/*
 * Stores the field's bytes in a std::string whose size is the fixed width. Every operation keeps
 * that size, so the field always writes exactly Width() bytes.
 */
#include "base/fixed_text.h"

#include <algorithm>

#include "base/errors.h"

void FixedText::Assign(std::string_view text) {
  const std::size_t kept = std::min(text.size(), raw_.size());
  std::copy_n(text.begin(), kept, raw_.begin());
  // Blank padding, not zero padding, is what makes an assigned field differ from a never-set one,
  // even when it is assigned "".
  std::fill(raw_.begin() + static_cast<std::ptrdiff_t>(kept), raw_.end(), ' ');
}

void FixedText::Clear() { std::fill(raw_.begin(), raw_.end(), '\0'); }

void FixedText::SetRaw(std::span<const std::uint8_t> bytes) {
  // The length is checked before anything is copied, so a rejected call leaves the field
  // unchanged.
  if (bytes.size() != raw_.size()) RaiseError(ErrorKind::InvalidArgument);
  std::copy(bytes.begin(), bytes.end(), raw_.begin());
}

bool FixedText::NeverSet() const {
  return std::all_of(raw_.begin(), raw_.end(), [](char c) { return c == '\0'; });
}

std::span<const std::uint8_t> FixedText::Bytes() const {
  // A view over the field's own storage. It stays valid only while the field lives.
  return {reinterpret_cast<const std::uint8_t*>(raw_.data()), raw_.size()};
}

std::span<std::uint8_t> FixedText::MutableBytes() {
  return {reinterpret_cast<std::uint8_t*>(raw_.data()), raw_.size()};
}
