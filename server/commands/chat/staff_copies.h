// The silent copy of a muzzled speaker's line for the staff, and a line on a
// chat channel.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Send_Silent_Chat(std::int16_t slot, const std::string& kind, const std::string& text,
                              std::int32_t color);
void modMisc_Channel_Send_Chat(std::int16_t index, std::int16_t channel, const std::string& text,
                               std::int32_t color);
