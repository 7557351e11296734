// The administrators' chat channel.
#pragma once

#include <cstdint>
#include <string>

// Sends the text to every connection in the world whose character is an
// administrator or super administrator. A sender slot below 1 sends the text
// as it is; otherwise it is prefixed with the sender's name and " adminsays: ".
// An empty text sends nothing.
void modMisc_Send_Admin_Chat(std::int16_t senderSlot, const std::string& text, std::int32_t color);
