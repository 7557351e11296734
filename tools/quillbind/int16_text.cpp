/*
 * Parses a trimmed, optionally signed decimal into 16 bits, reporting bad text and out-of-range
 * values as distinct ToolErrors whose message names the value and quotes the text.
 */
#include "int16_text.h"

#include "tool_error.h"

namespace quillbind {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

ToolError Refusal(ErrorNumber number, const std::string& text, const std::string& what,
                  const char* reason) {
  return ToolError(number, std::string(ErrorText(number)) + ": " + what + " \"" + text + "\" " +
                               reason);
}

}  // namespace

std::int16_t ParseInt16(const std::string& text, const std::string& what) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;

  std::size_t i = begin;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == end) throw Refusal(ErrorNumber::TypeMismatch, text, what, "is not a number");

  long value = 0;
  bool too_big = false;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      throw Refusal(ErrorNumber::TypeMismatch, text, what, "is not a whole number");
    }
    // Stop growing once out of range; the remaining characters must still be digits.
    if (!too_big) value = value * 10 + (text[i] - '0');
    // 32768 itself is kept because -32768 is valid; anything larger stops the growth, so a long
    // run of digits cannot overflow long.
    if (value > 32768) too_big = true;
  }
  if (negative) value = -value;
  // "-32769" reaches 32769 and is already too_big, so Overflow; "32768" stays exactly 32768,
  // escapes the flag, and fails only the upper bound.
  if (too_big || value < -32768 || value > 32767) {
    throw Refusal(ErrorNumber::Overflow, text, what, "does not fit in 16 bits");
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace quillbind
