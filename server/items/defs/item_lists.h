// What is worked out from the definitions once item.ini has been read: the
// price of each kind, the weapon ratings, the class lists and weighted lists
// with their totals, and the numbers of the kinds the game looks for by name.
#pragma once

#include <cstdint>

#include "items/defs/item_defs.h"

// The base price of definition ItemID of the running table; 0 with the line
// "Error_modItem_Value" when a part of the sum overflows or the number is
// outside the table.
std::int32_t modItem_Value(std::int16_t ItemID);
std::int32_t Item_Value_In(const CheckedTable<ItemDef>& defs, std::int16_t ItemID);

// ((DamageLow + DamageHigh) / 2 + PoisonDamage) x 10 / AttackSpeed; 0 for a
// definition without an attack speed, and 0 with its error line on a failure.
float modItem_Weapon_Rating(std::int16_t ItemID);
float Item_Weapon_Rating_In(const CheckedTable<ItemDef>& defs, std::int16_t ItemID);

// Works out prices, ratings, rune numbers and carried images in defs and
// fills lists anew. stage follows the work for the reader's error line. An
// error (a carried-image setting naming no definition of defs) is raised.
// tinyRock receives the number of "TINY GRANITE ROCK", the explosion debris
// when world.ini names none.
void Build_Item_Lists(CheckedTable<ItemDef>& defs, ItemDefLists& lists, std::int16_t& tinyRock, int& stage);
