/*
 * Checks for control bytes first, then commas, and reads a field's address through ShownText.
 */
#include "accounts/email_address.h"

#include "base/control_bytes.h"
#include "base/shown_text.h"
#include "base/text.h"

const char* Email_Address_Fault(std::string_view address) {
  if (Holds_Control_Byte(address)) return "control characters";
  if (address.find(',') != std::string_view::npos) return "commas";
  return nullptr;
}

std::string Email_Address_In_Field(std::string_view field) { return ShownText(field); }
