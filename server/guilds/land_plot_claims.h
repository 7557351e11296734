// The administrators' land: a parcel, or the block of 10 by 10 parcels to the
// right of and below the administrator's, made PLOT land or freed again, and
// the plus-shaped block of PLOT roads between four quarters open to everyone.
#pragma once

#include <cstdint>
#include <string>

// True when the command text ends in exactly "ALL" (upper case): the command
// acts on the administrator's whole block.
bool Land_Command_All(const std::string& text);

// LANDPLOTCLAIM: the parcel (or block) under the administrator becomes PLOT land.
void modMisc_Land_Plot_Claim(std::int16_t index, const std::string& text);
// LANDPLOTUNCLAIM: the PLOT parcel (or every PLOT parcel of the block) is freed.
void modMisc_Land_Plot_UnClaim(std::int16_t index, const std::string& text);
// LANDPLUSCLAIM: a cross of PLOT land over the block, the four quarters the
// administrator's with rights for everyone.
void modMisc_Land_Plus_Claim(std::int16_t index, const std::string& text);
