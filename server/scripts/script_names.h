// Names in scripts (variables, labels) match trimmed and without regard to
// case. The lookups compare every line of the pool, so the stored side is
// compared in place rather than copied, trimmed and upper-cased each time.
#pragma once

#include <string_view>

// True when stored, trimmed of blanks and upper-cased, equals key (which the
// caller has trimmed and upper-cased once).
inline bool Script_Name_Is(std::string_view stored, std::string_view key) {
  while (!stored.empty() && stored.front() == ' ') stored.remove_prefix(1);
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  if (stored.size() != key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char c = stored[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != key[i]) return false;
  }
  return true;
}

// True for the names of the event's start arguments, ARG0 to ARG9: exactly
// four characters, any case, with no blank around them.
inline bool Script_Is_Argument(std::string_view name) {
  if (name.size() != 4 || name[3] < '0' || name[3] > '9') return false;
  for (std::size_t i = 0; i < 3; ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != "ARG"[i]) return false;
  }
  return true;
}
