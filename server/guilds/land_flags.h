// The flags an administrator sets on the land parcel under him.
#pragma once

#include <cstdint>
#include <string>

void modMisc_Land_No_Warp(std::int16_t index);
void modMisc_Land_CTF(std::int16_t index);
void modMisc_Land_Explode(std::int16_t index);
// Steps the parcel's player-killing mode; with "ALL" at the end of the text, of every parcel.
void modMisc_Land_No_PK(std::int16_t index, const std::string& text);
void modMisc_Land_Item_Decay(std::int16_t index);
