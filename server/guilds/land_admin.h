// What administrators do with other characters' land: the world-event
// owner's plots, freeing a character's land and his extra parcels.
#pragma once

#include <cstdint>
#include <string>

// Each takes the whole command text.
void modMisc_Land_Plot_Claim(std::int16_t index, const std::string& text);
void modMisc_Land_Plus_Claim(std::int16_t index, const std::string& text);
void modMisc_Land_Plot_UnClaim(std::int16_t index, const std::string& text);
void modMisc_Free_Players_Land(std::int16_t index, const std::string& text);
void modMisc_Extra_Land(std::int16_t index, const std::string& text);
