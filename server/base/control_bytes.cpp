/*
 * Bytes are compared as unsigned values, so bytes above 127 count as text, not control.
 */
#include "base/control_bytes.h"

bool Is_Control_Byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

bool Holds_Control_Byte(std::string_view text) {
  for (const char c : text) {
    if (Is_Control_Byte(c)) return true;
  }
  return false;
}

std::string MaskControlBytes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Each byte is replaced in place, so the result keeps the input's length.
    if (Is_Control_Byte(c)) c = '?';
  }
  return out;
}
