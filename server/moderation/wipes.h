// Wiping the world's land, its characters or their spells.
#pragma once

#include <cstdint>

// Deletes every item and resets the grass of every parcel that has no owner.
void modMisc_Wipe();
void modMisc_Wipe_Players(std::int16_t index);
void modMisc_Wipe_Spells(std::int16_t index);
