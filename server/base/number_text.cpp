#include "base/number_text.h"

#include <cstdio>

namespace {

std::string Significant(double value, int digits) {
  // Negative zero is written as zero, as a plain 0 would be.
  if (value == 0) return "0";
  char text[48];
  std::snprintf(text, sizeof text, "%.*G", digits, value);
  return text;
}

}  // namespace

std::string Number_Text(float value) { return Significant(static_cast<double>(value), 7); }

std::string Number_Text(double value) { return Significant(value, 15); }
