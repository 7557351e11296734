// What administrators change on a character: its stats, return point, image
// and right to tame.
#pragma once

#include <cstdint>
#include <string>

// Clears the caller's own skills 1 to 50 and some stats.
void modMisc_Clear_Stats(std::int16_t index);
// "ATTUNE [name]": the named player's (alone: the caller's) return point becomes his cell.
void modMisc_Attune(std::int16_t index, const std::string& text);
// "IMAGETYPE name, type".
void modMisc_ImageType_Change(std::int16_t index, const std::string& text);
// "STOPTAME name": toggles the player's right to tame.
void modMisc_Stop_Tame(std::int16_t index, const std::string& text);
