// The item requests of a connection in the world.
#pragma once

#include <cstdint>
#include <string>

#include "items/map/map_item_delete.h"

class clsPktuseItem;
class clsPktSecureTrade;
class clsPktStartSecureTrade;

// Player slot's use of an item (items/carried/use_item.cpp): 1 when handled
// or refused, 10 when it came before the use pace allowed, else the result
// of the item use it was handed to.
std::int32_t modItem_Use_Item(std::int16_t slot, const clsPktuseItem& request);
// One text about the state of the item on a pack slot (1..50) or a body
// spot (100..110) of the connection's character (items/carried/carried_properties.cpp).
void modItem_Send_Check_Item(std::int16_t index, std::int16_t spot);
// One rune of bag entry rune (1..100) leaves the bag: into the pack when dest
// is not 0, else onto the ground; back into the bag when no cell takes it
// (items/carried/rune_bag.cpp).
void modItem_Drop_Rune(std::int16_t index, std::int16_t rune, std::int16_t dest);
// Secure trade between two characters standing together (items/trade/).
void modPlayer_Secure_Trade(std::int16_t index, const clsPktSecureTrade& request);
void modPlayer_Start_Secure_Trade(std::int16_t index, const clsPktStartSecureTrade& request);
// Writes the text, by the writer's UUID, onto the item on pack slot spot
// (1..50) of the character in slot (items/carried/carried_writing.cpp).
void modItem_Set_Carried_Writing(std::int16_t slot, std::int16_t spot, const std::string& text, std::int32_t writer);
