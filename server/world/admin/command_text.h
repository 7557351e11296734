// How the administrators' world commands read their typed text: positions
// count from 1 on the whole text (the leading mark included), and numbers are
// read as the settings are, rounded half to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The characters from position `from` (1-based) on, at most count of them; "" past the end.
std::string Mid_Text(std::string_view text, std::size_t from, std::size_t count = std::string::npos);
// The text after its first k characters; "" when it is not longer.
std::string After_Text(std::string_view text, std::size_t k);
// A 16-bit number; empty, non-numeric or out-of-range text raises.
std::int16_t Text_Int16(std::string_view text);
// A 32-bit number, read the same way.
std::int32_t Text_Int32(std::string_view text);

// The administrator's connection's character slot; raises while it has none.
std::int16_t Admin_Slot(std::int16_t connection);
