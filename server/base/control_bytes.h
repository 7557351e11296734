// Control bytes in text: below 32, or 127. A client acts on CR, LF and NUL
// rather than showing them, so a typed text holding one could forge lines in
// another player's window or in the log.
#pragma once

#include <string>
#include <string_view>

bool Is_Control_Byte(char c);
bool Holds_Control_Byte(std::string_view text);
// The text with every control byte replaced by "?", as the log shows it.
std::string MaskControlBytes(std::string_view text);
