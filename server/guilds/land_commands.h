// The players' land commands.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Land_Claim(std::int16_t index);
void modMisc_Land_Area(std::int16_t index);
void modMisc_Land_UnClaim(std::int16_t index);
// text is the whole typed line; the receiver's name follows the command word.
void modMisc_Land_Give(std::int16_t index, const std::string& text);
void modMisc_Land_Owner(std::int16_t index);
void modMisc_Land_Rights(std::int16_t index, const std::string& text);
