// The land tests the world's tools ask before they change a cell.
#pragma once

#include <cstdint>

// -1 when nobody holds the parcel of (x, y): with FACTIONRULES no faction,
// otherwise no owner (PLOT land is held).
std::int16_t modMisc_Is_Land_Unclaimed(std::int16_t x, std::int16_t y);
// -1 when the character may use his building powers on (x, y): an ultra
// administrator anywhere, everybody with ALLOWSUPERALLRIGHTS, otherwise only
// on PLOT land that is strictly his own.
std::int16_t modMisc_Super_Admin_Land(std::int16_t slot, std::int16_t x, std::int16_t y);
// -1 when the character may act on the parcel of (x, y) as on his own land:
// a non-player character anywhere; with FACTIONRULES only on his faction's
// parcel; otherwise his own, one he holds rights on, or his guild's. Without
// strict, unclaimed land, PLOT land and land where everyone has rights count
// too. The level plays no part: a parcel covers both levels.
std::int16_t modMisc_Is_My_Land(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level,
                                std::int16_t strict);
// True when (x, y) lies below MAPSIZE and its parcel has no owner.
bool modMisc_Land_Un_Owned(std::int16_t x, std::int16_t y);
// A spot on land that is not the administrators' PLOT land, from up to 100
// random tries; false when none was found. Writes x and y.
bool modMisc_Find_Unclaimed_Land(std::int16_t& x, std::int16_t& y);
// The owner UUID of the parcel of (x, y) when it has one; 0 for unclaimed and
// PLOT land.
std::int32_t modMisc_Land_Owner_Get(std::int16_t x, std::int16_t y);
// True when the character may use an item on the parcel of (x, y): any
// non-player character; with FACTIONRULES only on his faction's parcel;
// otherwise an unowned parcel when unclaimed is set or USABLEUNCLAIMEDLAND is
// on, a PLOT parcel when plot is set, his own, one he or everyone holds rights
// on, or his guild's. The level plays no part.
bool modMisc_ItemUse_On_Land(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t level, bool plot,
                             bool unclaimed);
// True when everyone holds rights on the parcel of (x, y).
bool modMisc_Is_All_Land(std::int16_t x, std::int16_t y);
