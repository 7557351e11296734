// Item requests a whole-server test sends, and the item message it waits for.
#pragma once

#include <cstdint>
#include <functional>

#include "testkit/protocol_client.h"

// A move-item request: type, the item's index, the cell and the character it goes to.
void Send_Move_Item(ProtocolClient& c, int type, std::int32_t index, int x = 0, int y = 0, std::int16_t to = 0);

// Matches the item-location message that puts an item of that kind in that spot.
std::function<bool(const ProtocolClient::Incoming&)> Item_Location(std::int16_t itemID, int spot);
