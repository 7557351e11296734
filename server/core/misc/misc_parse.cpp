/*
 * Scans the text once, building each field and counting only non-empty ones. The n-th field is
 * returned as soon as the delimiter closing it is met.
 */
#include "core/misc/misc_parse.h"

#include "base/error_guard.h"

std::string modMisc_Parse(std::string_view text, std::int16_t n, char delimiter, std::int16_t keepSlashes) {
  return Guard<std::string>("modMisc_Parse", std::string(), [&]() -> std::string {
    if (n <= 0) return {};
    std::string field;
    int count = 0;
    bool escaped = false;
    for (const char c : text) {
      // An escape stays set across other characters until a delimiter uses it: "a/b c d" gives "ab
      // c" for n 1.
      if (c == '\\' || c == '/') {
        if (keepSlashes == 0)
          escaped = true;
        else
          field += c;
        continue;
      }
      if (c != delimiter) {
        field += c;
      } else if (escaped) {
        field += c;
        escaped = false;
      } else {
        // Empty fields (a leading delimiter, two in a row) are not counted.
        if (!field.empty() && ++count == n) return field;
        field.clear();
      }
    }
    return count + 1 == n ? field : std::string();
  });
}
