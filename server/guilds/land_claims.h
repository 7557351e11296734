// Characters claim the parcel they stand on for gold (or reserve it first),
// give it up a limited number of times, and list where claims are allowed.
#pragma once

#include <cstdint>

// LANDCLAIM: claims (with LANDRESERVE: reserves or un-reserves) the parcel
// under the caller; under FACTIONRULES the faction claim answers instead.
void modMisc_Land_Claim(std::int16_t index);
// LANDUNCLAIM: gives the caller's own parcel back, MAXUNCLAIMCOUNT times in a life.
void modMisc_Land_UnClaim(std::int16_t index);
// LANDAREA: the LANDCLAIMRANGE areas in which claims are allowed.
void modMisc_Land_Area(std::int16_t index);
// True when the character may claim where he stands: a top administrator
// anywhere; anyone anywhere while no range is set; else inside a range.
bool modMisc_Check_Land_Claim_Range(std::int16_t slot);
