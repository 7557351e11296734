// What the use kinds hand over to or ask of the rest of item use: vendor
// machines, secret doors, the key-code display, the lock-pick rule, the items
// a rule wants near and fishing.
#pragma once

#include <cstdint>

class clsPktuseItem;
struct ItemRecord;

// Trades the tool in slot ToolSlot with the vendor machine MapItem.
void modItemUse_Vendor(std::int16_t Index, std::int32_t ToolSlot, std::int32_t MapItem);
// Tells the user what the vendor machine MapItem takes and gives.
void modItemUse_Hand_On_Vendor(std::int16_t Index, std::int32_t MapItem);
// The search for a secret door at the wall MapItem.
void modItemUse_Secret_Door(std::int16_t Index, std::int32_t MapItem);
// Shows the key code of the item the request names.
void modItemUse_Disp_Keycode(std::int16_t Index, std::int16_t UseType, const clsPktuseItem& Request);
// The lock-pick rule for this tool on this lock at its level; 0 for none.
std::int16_t modItemUse_PickLock_UseID(std::int16_t Index, std::int32_t ToolSlot, std::int32_t MapItem);
// True when every item rule UseID wants near is around (x, y, level) or
// carried; otherwise tells the connection which one is missing.
bool modItemUse_Check_Proximity(std::int16_t Connection, std::int16_t UseID, std::int16_t x, std::int16_t y,
                                std::int16_t level);
// Fishing at (x, y) with the tool in ToolSlot by rule UseID; the use's result.
std::int16_t modItemUse_Fish(std::int16_t Index, std::int32_t ToolSlot, std::int16_t x, std::int16_t y,
                             std::int16_t UseID);
// Gives the item a bonus skill (its Data1) and a bonus value drawn about the
// rule's GIVESKILLBONUS (its Data2).
void modItemUse_GiveSkillBonus(ItemRecord& Item, std::int16_t UseID);
