// Reading a 16-bit number typed by the operator or stored in a list document.
#pragma once

#include <cstdint>
#include <string>

namespace quillbind {

// A decimal integer with an optional sign and blanks around it, in
// -32768..32767. Anything else throws ToolError: "Type mismatch" when the text
// is no integer, "Overflow" when it does not fit. what names the value in the
// error ("the version").
std::int16_t ParseInt16(const std::string& text, const std::string& what);

}  // namespace quillbind
