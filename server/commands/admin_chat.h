// The administrators' chat, and the route by which the server's notices reach
// the administrators online.
#pragma once

#include <cstdint>
#include <string>

// Sends the text to every connection in the world whose character is an
// administrator or super administrator, and logs it. index is the sender's
// connection, which must hold an administrator: the line is then his name,
// " adminsays: " and the text. An index below 1 is a notice of the server,
// sent as it is. An empty text sends nothing.
void modMisc_Send_Admin_Chat(std::int16_t index, const std::string& text, std::int32_t color);
