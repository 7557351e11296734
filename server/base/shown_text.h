// Texts as a client or the console is shown them: stored fields without
// their padding, typed text without bytes that would break a line.
#pragma once

#include <string>
#include <string_view>

// A fixed-size field's text as a reader is shown it: up to its first zero
// byte (the padding of a field never set), without blanks at either end.
std::string ShownText(std::string_view field);
// A typed text as an answer repeats it: each control byte becomes "?", so it
// cannot break or forge a line.
std::string PrintableText(std::string_view typed);
