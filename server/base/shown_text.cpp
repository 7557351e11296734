#include "base/shown_text.h"

#include "base/text.h"

std::string ShownText(std::string_view field) { return TrimBlanks(field.substr(0, field.find('\0'))); }

std::string PrintableText(std::string_view typed) {
  std::string shown(typed);
  for (char& c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return shown;
}
