// A fixed-width text field of a stored record. Its bytes are kept exactly as
// they stand in the file, so a record read and written back is unchanged,
// zeros and bytes >= 128 included. A field never set is all zero bytes; an
// assigned one is blank padded: the two look different on disk and the
// stores depend on that difference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/text.h"

class FixedText {
 public:
  // A never-set field of width bytes.
  explicit FixedText(std::size_t width) : raw_(width, '\0') {}
  // Copies carry width and bytes. No move operations on purpose: a moved-from
  // field of width 0 would write a record of the wrong size.
  FixedText(const FixedText&) = default;
  FixedText& operator=(const FixedText&) = default;

  std::size_t Width() const { return raw_.size(); }

  // Keeps the first Width() bytes of text and pads with blanks to the width.
  void Assign(std::string_view text);
  // Back to never set.
  void Clear();
  // Exactly Width() bytes, taken as they are (raises Invalid procedure call
  // or argument on another length).
  void SetRaw(std::span<const std::uint8_t> bytes);

  // True while every byte is zero.
  bool NeverSet() const;
  // The text without trailing blanks. Zero bytes are not blanks: a never-set
  // field reads as Width() zero bytes here, as it did in the original.
  std::string Value() const { return RTrimBlanks(raw_); }
  // The text without blanks at either end.
  std::string Trimmed() const { return TrimBlanks(raw_); }

  const std::string& Raw() const { return raw_; }
  std::span<const std::uint8_t> Bytes() const;
  std::span<std::uint8_t> MutableBytes();

  bool operator==(const FixedText&) const = default;

 private:
  std::string raw_;
};
