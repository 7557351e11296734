#include "protocol/field_encoding.h"

#include <array>
#include <limits>

#include "base/errors.h"

namespace codec {
namespace {

// Every access goes through here: a byte range outside the buffer is the
// index error the caller's error handling expects, never a stray write.
void CheckRange(std::size_t size, int k, int n) {
  if (k < 0 || n < 0 || static_cast<std::size_t>(k) + static_cast<std::size_t>(n) > size) {
    RaiseError(ErrorKind::SubscriptOutOfRange);
  }
}

void CheckFits(std::int64_t value, std::int64_t low, std::int64_t high) {
  if (value < low || value > high) RaiseError(ErrorKind::Overflow);
}

// The table the client draws text colours from; code 2 is a near-black that
// the client treats differently from 1, so it is not 0, 0, 0.
constexpr std::array<Rgb, 19> kTextColors = {{
    {200, 200, 200}, {0, 0, 0},       {1, 1, 1},       {255, 0, 0},     {255, 100, 100},
    {255, 200, 200}, {230, 145, 0},   {230, 230, 0},   {0, 200, 0},     {255, 255, 255},
    {225, 150, 225}, {50, 50, 255},   {200, 200, 255}, {150, 150, 255}, {200, 255, 200},
    {199, 161, 109}, {245, 184, 205}, {240, 240, 0},   {255, 255, 200},
}};

// Digit bytes: the value left-filled with zeros to n digits. A negative value
// fails on its minus sign, after the zeros in front of it are written, just as
// the digit-by-digit conversion of the zero-filled text did.
void SetDecimal(Bytes buffer, int k, int n, std::int64_t value, std::int64_t all_nines) {
  CheckRange(buffer.size(), k, n);
  if (value < 0) {
    const int sign_at = n - 1 - static_cast<int>(std::to_string(-value).size());
    for (int i = 0; i < sign_at; ++i) buffer[k + i] = 0;
    RaiseError(ErrorKind::TypeMismatch);
  }
  if (value > all_nines) value = all_nines;
  for (int i = n - 1; i >= 0; --i) {
    buffer[k + i] = static_cast<std::uint8_t>(value % 10);
    value /= 10;
  }
}

// Joins the decimal texts of the n bytes and reads them as one number. A byte
// holds at most three digits, so checking after each byte keeps the running
// value far inside 64 bits.
std::int64_t GetDecimal(ConstBytes buffer, int k, int n, std::int64_t limit) {
  CheckRange(buffer.size(), k, n);
  std::int64_t value = 0;
  for (int i = 0; i < n; ++i) {
    const int b = buffer[k + i];
    const int scale = b >= 100 ? 1000 : b >= 10 ? 100 : 10;
    value = value * scale + b;
    if (value > limit) RaiseError(ErrorKind::Overflow);
  }
  return value;
}

}  // namespace

std::uint8_t GetU8(ConstBytes buffer, int k) {
  CheckRange(buffer.size(), k, 1);
  return buffer[k];
}

void SetU8(Bytes buffer, int k, std::int64_t value) {
  CheckRange(buffer.size(), k, 1);
  CheckFits(value, 0, 255);
  buffer[k] = static_cast<std::uint8_t>(value);
}

std::int16_t GetFlag8(ConstBytes buffer, int k) { return GetU8(buffer, k) != 0 ? -1 : 0; }

void SetFlag8(Bytes buffer, int k, std::int64_t flag) {
  CheckRange(buffer.size(), k, 1);
  buffer[k] = static_cast<std::uint8_t>(CheckedInt16(flag) & 0xFF);
}

std::int16_t GetI16(ConstBytes buffer, int k) {
  CheckRange(buffer.size(), k, 2);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(buffer[k] | (buffer[k + 1] << 8)));
}

void SetI16(Bytes buffer, int k, std::int64_t value) {
  CheckRange(buffer.size(), k, 2);
  const auto bits = static_cast<std::uint16_t>(CheckedInt16(value));
  buffer[k] = static_cast<std::uint8_t>(bits & 0xFF);
  buffer[k + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetDec4(ConstBytes buffer, int k) {
  return static_cast<std::int16_t>(GetDecimal(buffer, k, 4, std::numeric_limits<std::int16_t>::max()));
}

void SetDec4(Bytes buffer, int k, std::int64_t value) { SetDecimal(buffer, k, 4, CheckedInt16(value), 9999); }

std::int32_t GetDec9(ConstBytes buffer, int k) {
  return static_cast<std::int32_t>(GetDecimal(buffer, k, 9, std::numeric_limits<std::int32_t>::max()));
}

void SetDec9(Bytes buffer, int k, std::int64_t value) {
  CheckFits(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  SetDecimal(buffer, k, 9, value, 999999999);
}

std::string GetZStr(ConstBytes buffer, int k, int n) {
  CheckRange(buffer.size(), k, n);
  std::string text;
  for (int i = 0; i < n && buffer[k + i] != 0; ++i) text.push_back(static_cast<char>(buffer[k + i]));
  return text;
}

void SetZStr(Bytes buffer, int k, int n, std::string_view text) {
  CheckRange(buffer.size(), k, n);
  for (int i = 0; i < n; ++i) {
    buffer[k + i] = static_cast<std::size_t>(i) < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  }
}

std::string GetFStr(ConstBytes buffer, int k, int n) {
  CheckRange(buffer.size(), k, n);
  return std::string(reinterpret_cast<const char*>(buffer.data() + k), static_cast<std::size_t>(n));
}

void SetFStr(Bytes buffer, int k, int n, std::string_view text) {
  CheckRange(buffer.size(), k, n);
  for (int i = 0; i < n; ++i) {
    if (static_cast<std::size_t>(i) >= text.size()) RaiseError(ErrorKind::InvalidArgument);
    buffer[k + i] = static_cast<std::uint8_t>(text[i]);
  }
}

Rgb TextColorRgb(std::int64_t code) {
  if (code < 0 || code >= static_cast<std::int64_t>(kTextColors.size())) return {0, 0, 0};
  return kTextColors[static_cast<std::size_t>(code)];
}

std::int32_t GetRgb3(ConstBytes buffer, int k) {
  CheckRange(buffer.size(), k, 3);
  return buffer[k] + 256 * buffer[k + 1] + 65536 * buffer[k + 2];
}

void SetRgb3(Bytes buffer, int k, std::int64_t code) {
  CheckRange(buffer.size(), k, 3);
  CheckFits(code, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  const Rgb rgb = TextColorRgb(code);
  buffer[k] = rgb.r;
  buffer[k + 1] = rgb.g;
  buffer[k + 2] = rgb.b;
}

std::string TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string KeepSpaceFilled(std::string_view text, int n) {
  std::string kept(text.substr(0, static_cast<std::size_t>(n)));
  kept.resize(static_cast<std::size_t>(n), ' ');
  return kept;
}

std::string ReadSpaceFilled(ConstBytes buffer, int k, int n) {
  return KeepSpaceFilled(TrimSpaces(GetFStr(buffer, k, n)), n);
}

void WriteSpaceFilled(Bytes buffer, int k, int n, std::string_view kept) {
  SetFStr(buffer, k, n, KeepSpaceFilled(kept, n));
}

std::int16_t CheckedInt16(std::int64_t value) {
  CheckFits(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
  return static_cast<std::int16_t>(value);
}

}  // namespace codec
