// The field encodings of the client protocol: how a value sits in the bytes
// of a message at offset k. The client reads and writes these layouts, so
// every quirk here (digit bytes, two-plane grids, space rules) is load-bearing.
//
// Every function checks that the bytes it touches lie inside the buffer and
// raises Subscript out of range otherwise. Setters take the widest integer a
// caller is likely to hold and raise Overflow when it does not fit the field's
// declared type, as the conversion at the call used to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace codec {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

// u8: one byte 0..255.
std::uint8_t GetU8(ConstBytes buffer, int k);
void SetU8(Bytes buffer, int k, std::int64_t value);

// flag8: a 16-bit flag stored by its low byte; any non-zero byte reads -1.
std::int16_t GetFlag8(ConstBytes buffer, int k);
void SetFlag8(Bytes buffer, int k, std::int64_t flag);

// i16le: a signed 16-bit value, low byte first.
std::int16_t GetI16(ConstBytes buffer, int k);
void SetI16(Bytes buffer, int k, std::int64_t value);

// dec4 and dec9: one decimal digit per byte, most significant first. Values
// above the field's range travel as all nines; negative ones raise Type
// mismatch. Reading joins the decimal texts of the bytes, so a stray byte
// above 9 contributes several digits and the result may overflow.
std::int16_t GetDec4(ConstBytes buffer, int k);
void SetDec4(Bytes buffer, int k, std::int64_t value);
std::int32_t GetDec9(ConstBytes buffer, int k);
void SetDec9(Bytes buffer, int k, std::int64_t value);

// zstr N: the text's bytes, then zeros; read up to the first zero byte.
std::string GetZStr(ConstBytes buffer, int k, int n);
void SetZStr(Bytes buffer, int k, int n, std::string_view text);

// fstr N: exactly N bytes both ways. A text shorter than N writes what it has
// and then raises Invalid procedure call.
std::string GetFStr(ConstBytes buffer, int k, int n);
void SetFStr(Bytes buffer, int k, int n, std::string_view text);

// rgb3: written from a TextColor code (unknown codes give black), read back as
// the colour value R + 256 * G + 65536 * B.
std::int32_t GetRgb3(ConstBytes buffer, int k);
void SetRgb3(Bytes buffer, int k, std::int64_t code);

// The R, G, B of a TextColor code; black for codes outside the table.
struct Rgb {
  std::uint8_t r, g, b;
};
Rgb TextColorRgb(std::int64_t code);

// sstr N lives in a text member of its class; these move it to and from bytes.
// A kept text is exactly N characters: cut, then filled up with spaces.
std::string KeepSpaceFilled(std::string_view text, int n);
// N bytes as characters, trimmed of spaces and filled up with spaces again.
std::string ReadSpaceFilled(ConstBytes buffer, int k, int n);
// Writes a kept text's N bytes.
void WriteSpaceFilled(Bytes buffer, int k, int n, std::string_view kept);
// Trims spaces (and only spaces: code 0 stays) at both ends.
std::string TrimSpaces(std::string_view text);

// A 16-bit integer that must fit, as an argument declared Integer did.
std::int16_t CheckedInt16(std::int64_t value);

}  // namespace codec
