#include "accounts/account_names.h"

#include <algorithm>

namespace {

// Control bytes end or split a line; a quote or slash turns a name into a
// path, a quoted field or part of the marks "@@\\//" and "\\@@//".
bool Barred_Byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F || c == '"' || c == '/' || c == '\\';
}

}  // namespace

std::string Account_Name_Fault(std::string_view name) {
  if (name.empty()) return "the logon name may not be blank.";
  if (name.size() > kAccountNameWidth) {
    return "a logon name has at most " + std::to_string(kAccountNameWidth) + " characters.";
  }
  if (std::any_of(name.begin(), name.end(), Barred_Byte)) {
    return "a logon name may not hold control characters, \" / or \\.";
  }
  return {};
}
