// Faction land and guild jails, as death and resurrection ask them.
#pragma once

#include <cstdint>

// With FACTIONRULES: true when the parcel under the slot belongs to its faction.
bool modMisc_Is_Faction_Land(std::int16_t slot);
// The jail of a guild other than the slot's own nearest to (x, y, z): true
// and the jail's cell in x, y, z, which also become the slot's resurrection
// spot and memorised point; false and nothing changed when there is none.
bool modGuild_Find_Nearest_Jail(std::int16_t slot, std::int16_t& x, std::int16_t& y, std::int16_t& z);
