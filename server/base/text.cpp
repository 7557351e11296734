/*
 * Byte-at-a-time text helpers: ASCII upper-casing, trimming of spaces only, text after a position,
 * log-sized lines and line splitting. Each returns a new string, except SplitTextLines, whose
 * views point into the text passed in, so that text must outlive them.
 */
#include "base/text.h"

std::string UCaseAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // A byte of 128 or more is negative as a signed char, so it never falls in this range and is
    // kept.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string LTrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrimBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  // Once first is found, a last non-space exists too, so the length is never negative: " a " gives
  // first 1, last 1, length 1.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one break, so "a\r\nb" gives "a" and "b" with no empty line between;
    // "a\n\nb" still keeps its empty middle line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A final line without a break is kept, and a trailing break adds no empty line.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string Text_After(std::string_view text, std::size_t n) {
  return text.size() > n ? std::string(text.substr(n)) : std::string();
}

std::string LineForLog(std::string_view line) {
  constexpr std::size_t kLongest = 1000;
  constexpr std::size_t kShown = 200;
  if (line.size() <= kLongest) return std::string(line);
  // For example, a 1,500-character line becomes its first 200 characters followed by "... (1500
  // characters)".
  return std::string(line.substr(0, kShown)).append("... (").append(std::to_string(line.size())).append(" characters)");
}
