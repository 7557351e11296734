// Small questions asked of item definitions and item-use rules: whether a
// kind can be eaten, how well a piece of armour stops a damage type, and
// which item-use rule a tool, a target and a key call up.
#pragma once

#include <cstdint>

// True for FOOD, for anything that feeds, waters, heals, refreshes or cures,
// and for a poisonous item that is no weapon.
bool modItemDef_Is_Eatable(std::int16_t ItemID);

// The armour level of definition ItemID against damage type Type: its CUT,
// BASH, THRUST, FIRE, COLD, ELECTRIC or MAGIC level, the lower of CUT and
// THRUST for CUT/THRUST, 0 for any other type.
std::int16_t modItem_Type_Armor_Level(std::int16_t ItemID, std::int16_t Type);

// The first rule of ItemUseDefs that fits: the exact tool, target and key,
// or any tool (-2) on the target, or the tool on any target (-2), tested rule
// by rule. 0 when none does.
std::int16_t modItemDef_ItemUse_Find(std::int16_t Tool, std::int16_t Target, std::int16_t Key);
