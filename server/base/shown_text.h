// Stored fields as a client or the console is shown them, without their
// padding. (Typed text is repeated through MaskControlBytes, base/control_bytes.h.)
#pragma once

#include <string>
#include <string_view>

// A fixed-size field's text as a reader is shown it: up to its first zero
// byte (the padding of a field never set), without blanks at either end.
std::string ShownText(std::string_view field);
