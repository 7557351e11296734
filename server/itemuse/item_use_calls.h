// What a character does with an item beyond eating, merging and splitting:
// the use-item request hands these kinds over and returns their result.
#pragma once

#include <cstdint>

class clsPktuseItem;

std::int32_t modItemUse_Player_Item_On_Map_Item(std::int16_t Index, std::int32_t Slot, std::int32_t MapItem,
                                                std::int16_t UseID, const clsPktuseItem& Packet);
std::int32_t modItemUse_Player_Item_On_Map(std::int16_t Index, std::int32_t Slot, std::int16_t X, std::int16_t Y,
                                           std::int16_t UseID);
std::int32_t modItemUse_Player_Item_On_Player_Item(std::int16_t Index, std::int32_t Slot, std::int32_t Slot2,
                                                   std::int16_t UseID, const clsPktuseItem& Packet);
std::int32_t modItemUse_Hand_On_Player_Item(std::int16_t Index, std::int32_t Slot, std::int16_t UseID,
                                            const clsPktuseItem& Packet, std::int16_t Data1, std::int16_t Data2);
std::int32_t modItemUse_Slot(std::int16_t Index, std::int32_t MapItem, std::int16_t Data1, std::int16_t UseID);
std::int32_t modItemUse_Player_Item_On_Player(std::int16_t Index, std::int32_t Slot, std::int16_t Target,
                                              std::int16_t UseID);
// The text a SETWRITING use of rule UseID opened on map item MapItem, as it
// comes back: true when the character may still write there. The writing
// window is the client's to answer, so the land may have changed hands, or
// the item moved, since the use; and a client may send a text with no use
// before it at all. A refusal tells him why.
bool modItemUse_Map_Writing_Allowed(std::int16_t Index, std::int16_t UseID, std::int32_t MapItem);
