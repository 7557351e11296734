// Chat recording and item-gift commands of event scripts.
// Each gets the running event's slot and the index of its line in ScriptLines;
// a test also gets negate (-1 for the IFNOT keyword) and answers -1 when it
// sent the event to its label.
#pragma once

#include <cstdint>

void modPlotEvent_MonsterAcceptItem(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterStopAcceptItem(std::int16_t slot, std::int32_t line);
void modPlotEvent_RecordChatOn(std::int16_t slot, std::int32_t line);
void modPlotEvent_RecordChatOff(std::int16_t slot, std::int32_t line);
void modPlotEvent_RecordChatReset(std::int16_t slot, std::int32_t line);
std::int16_t modPlotEvent_IfPlayerChat(std::int16_t slot, std::int32_t line, std::int16_t negate);
