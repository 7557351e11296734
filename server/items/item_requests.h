// Stand-ins until item use, secure trade and writing are
// built: each takes its request and does nothing (a use result of 0).
#pragma once

#include <cstdint>
#include <string>

#include "items/map/map_item_delete.h"

class clsPktuseItem;
class clsPktSecureTrade;
class clsPktStartSecureTrade;

std::int32_t modItem_Use_Item(std::int16_t slot, const clsPktuseItem& request);
void modItem_Send_Check_Item(std::int16_t index, std::int16_t spot);
void modItem_Drop_Rune(std::int16_t index, std::int16_t rune, std::int16_t dest);
void modPlayer_Secure_Trade(std::int16_t index, const clsPktSecureTrade& request);
void modPlayer_Start_Secure_Trade(std::int16_t index, const clsPktStartSecureTrade& request);
void modItem_Set_Carried_Writing(std::int16_t slot, std::int16_t spot, const std::string& text, std::int32_t writer);
