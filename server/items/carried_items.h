// What entering and leaving the world ask of the carried items: the
// inventory sent to the client, runes moved into the bag, the light carried,
// the skill a wielded item asks for, and the rest-gain items slept on. Built
// in items/carried/ (carry checks, carried properties, rune bag, rest gain).
#pragma once

#include <cstdint>

#include "items/item_record.h"

void modItem_Send_Inventory(std::int16_t slot);
// Moves the pack's rune items into the bag; what a full entry cannot take
// stays in its slot. Sends nothing.
void modItem_Migrate_Runes(std::int16_t slot);
// Light radius: 10 for an administrator, else what the carried items give.
std::int16_t modItem_Player_Light(std::int16_t slot);
// True when the character has the skill level the item asks for; otherwise
// tells him and answers false.
bool modItem_SkillReq(std::int16_t slot, const ItemRecord& item);
// The pool index of a rest-gain item on the character's cell, else 0.
std::int32_t modItem_On_Rest_Gain_Item(std::int16_t slot);
// Rewards the offline hours of a character resting on a rest-gain item.
void modItem_Check_Rest_Gain(std::int16_t slot);
// The item is a necklace, bracelet or ring.
bool modItem_Jewelry(const ItemRecord& item);
// Hurts the slot by the carried items that hurt their bearer, telling a character
// so when announce is set; the LIFE taken, 0 when none.
std::int16_t modItem_Hold_Damage(std::int16_t slot, std::int16_t announce);
// Keeps the character's shown image in line with the items that change it,
// after itemID was added (adding -1) or taken away (adding 0).
void modItem_Change_Player_Carry_Image(std::int16_t slot, std::int16_t itemID, std::int16_t adding);
