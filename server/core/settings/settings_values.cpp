/*
 * Converts the text of a settings value into the integer, real, truth value or comma field its key
 * holds. The numeric forms parse with ParseNumber and then narrow with a cast, so bad text raises
 * an error instead of yielding a default.
 */
#include "core/settings/settings_values.h"

#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/misc/misc_parse.h"

std::int16_t Settings_Int16(std::string_view value) { return CInt16(ParseNumber(value)); }

std::int32_t Settings_Int32(std::string_view value) { return CInt32(ParseNumber(value)); }

float Settings_Real(std::string_view value) { return CSingle(ParseNumber(value)); }

std::int16_t Settings_Truth(std::string_view value) {
  const std::string t = UCaseAscii(TrimBlanks(value));
  if (t == "TRUE") return -1;
  if (t == "FALSE") return 0;
  if (!IsNumeric(t)) RaiseError(ErrorKind::TypeMismatch);
  return ParseNumber(t) != 0 ? -1 : 0;
}

std::string Settings_Field(const std::string& value, int n) {
  return modMisc_Parse(value, static_cast<std::int16_t>(n), ',', 0);
}

// A missing field comes back as "", which Settings_Int16 rejects as Type mismatch.
std::int16_t Settings_Field_Int16(const std::string& value, int n) { return Settings_Int16(Settings_Field(value, n)); }

std::int32_t Settings_Field_Int32(const std::string& value, int n) { return Settings_Int32(Settings_Field(value, n)); }
