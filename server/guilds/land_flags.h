// The rules administrators set on the parcel they stand on, which other
// subsystems read: no warping, capture the flag, no explosion damage, no item
// decay on PLOT land, and the PK mode (also over the administrator's block).
#pragma once

#include <cstdint>
#include <string>

void modMisc_Land_No_Warp(std::int16_t index);
void modMisc_Land_CTF(std::int16_t index);
void modMisc_Land_Explode(std::int16_t index);
void modMisc_Land_Item_Decay(std::int16_t index);
// Steps the PK mode NORMAL, PK, EQUALIZE, NO PK, NORMAL; with a text ending in
// "ALL" the new mode is copied over the administrator's block.
void modMisc_Land_No_PK(std::int16_t index, const std::string& text);

// The name of a PkMode; empty for a value no command writes.
std::string Land_Pk_Mode_Name(std::int16_t mode);
