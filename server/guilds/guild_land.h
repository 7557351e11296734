// Guild land: the owner claims parcels for his guild and gives them up; a
// disbanded or repaired guild's home parcel is freed.
#pragma once

#include <cstdint>

// Frees the guild's recorded home parcel when the guild still holds it; the
// guild's land fields and its other parcels stay as they are.
void modGuild_Free_Land(std::int32_t guildID);
// True when a parcel sharing an edge with (column, row) is the guild's;
// neighbours beyond the map's edge are skipped, diagonals do not count.
bool modGuild_Is_Land_Close(std::int16_t column, std::int16_t row, std::int32_t guildID);
