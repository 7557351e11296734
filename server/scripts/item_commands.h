// Item commands of event scripts: tagged items placed, moved, changed, given and taken.
// Each gets the running event's slot and the index of its line in ScriptLines;
// a test also gets negate (-1 for the IFNOT keyword) and answers -1 when it
// sent the event to its label.
#pragma once

#include <cstdint>

void modPlotEvent_ItemAdd(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemRemove(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemData(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemLock(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemGive(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemCount(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemGoto(std::int16_t slot, std::int32_t line);
void modPlotEvent_ItemRemoveFromPlayer(std::int16_t slot, std::int32_t line);
void modPlotEvent_ReduceGold(std::int16_t slot, std::int32_t line);
void modPlotEvent_ImproveItem(std::int16_t slot, std::int32_t line);
std::int16_t modPlotEvent_IfItemAt(std::int16_t slot, std::int32_t line, std::int16_t negate);
std::int16_t modPlotEvent_IfItemIdAt(std::int16_t slot, std::int32_t line, std::int16_t negate);
std::int16_t modPlotEvent_IfItemExists(std::int16_t slot, std::int32_t line, std::int16_t negate);
