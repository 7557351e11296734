// Goods that characters hand to two kinds of NPC: export NPCs buy fixed
// stacks for gold at prices that fall with each sale and recover a step a
// game day; buyable NPCs take goods of their trade groups for their shop.
#pragma once

#include <cstdint>

#include "items/item_record.h"

struct PlayerRecord;

// The giver's stack in pack slot k goes to the export NPC in slot npc when a
// slot of its definition buys exactly that stack. The requested quantity
// plays no part: the whole stack is sold.
void modMonster_Export_Item(std::int16_t giver, std::int32_t k, std::int32_t quantity, std::int16_t npc);
// The giver's stack in pack slot k goes into the NPC's pack, for nothing,
// when its definition trades the item's group.
void modMonster_NPC_Give(std::int16_t giver, std::int32_t k, std::int32_t quantity, std::int16_t npc);
// Puts a copy of item into the NPC's pack: onto the first stack of the same
// item without bonus or spell that stays below ITEMSTACKLIMIT (stackable
// items only), else into the first empty slot; false when neither exists.
bool Npc_Take_Into_Pack(PlayerRecord& npc, const ItemRecord& item);
// modMonster_Process_Export (the daily recovery) is declared with the other
// daily monster upkeep in npcs/wildlife.h.
