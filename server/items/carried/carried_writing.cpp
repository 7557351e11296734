/*
 * Writes text and writer onto one carried pack slot through the shared item-writing routine.
 */
#include "core/connections/client_record.h"
#include "items/item_requests.h"
#include "items/item_texts.h"
#include "players/player_record.h"

void modItem_Set_Carried_Writing(std::int16_t slot, std::int16_t spot, const std::string& text, std::int32_t writer) {
  modItem_Set_Writing(PlayerAt(slot).Inventory.at(spot), text, writer);
}
