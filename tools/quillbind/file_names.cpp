/*
 * Compares names without regard to ASCII letter case by upper-casing both sides first.
 */
#include "file_names.h"

namespace quillbind {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool SameNameAnyCase(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

bool EndsWithAnyCase(std::string_view name, std::string_view upper_suffix) {
  // Only the tail of name is upper-cased, so upper_suffix must already be upper case to match.
  return name.size() >= upper_suffix.size() &&
         UpperCase(name.substr(name.size() - upper_suffix.size())) == upper_suffix;
}

}  // namespace quillbind
