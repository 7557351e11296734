// Item names and damage-type names turned into numbers, for settings and
// definition files that may name an item or a damage type instead of numbering it.
#pragma once

#include <cstdint>
#include <string>

struct ItemDef;
template <class T>
class CheckedTable;

// A number (or a number followed by ":::") gives that number, 0 when it does
// not fit 16 bits; "NOTHING" -1, "HAND" 0, "*" -2, "<PLAYER>" -100, "<ORE>" -3,
// "<MINING>" -4, "<FISH>" -5; otherwise the id of the first defined item of
// that name; 0 with a warning when there is none. Never writes an error line.
std::int16_t modItemDef_ItemID(const std::string& text);
// The same; a name that is not a number is left trimmed and upper-cased in
// text, the form the caller then compares with the item words.
std::int16_t modItemDef_ItemID(std::string& text);
// The same against a table being read (item.ini names only the sections above a line).
std::int16_t Item_ID_In(const CheckedTable<ItemDef>& defs, const std::string& text);

// "CUT" 1, "BASH" 2, "THRUST" 3, "FIRE" 4, "COLD" 5, "ELECTRIC" 6, "CUT/THRUST" 7,
// "MAGIC" 8, or a number; anything else 0 with a warning.
std::int16_t modItem_Get_Damage_Type(const std::string& text);

// "hurts" for 0, the word of types 1 to 8, nothing for other numbers.
std::string modItem_Damage_Type_Name(std::int16_t type);
// The attack verb of a damage type: the first of its two verbs for amounts up
// to 20, the second above ("cut"/"slice" ... "injure"/"attack"); nothing for
// other types.
std::string modItem_Damage_Type_Attack(std::int16_t type, std::int16_t amount);
