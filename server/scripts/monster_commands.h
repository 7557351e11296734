// Monster commands of event scripts: tagged monsters created, steered, questioned and removed.
// Each gets the running event's slot and the index of its line in ScriptLines;
// a test also gets negate (-1 for the IFNOT keyword) and answers -1 when it
// sent the event to its label.
#pragma once

#include <cstdint>

void modPlotEvent_MonsterAdd(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterGoto(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterRemove(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterChat(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterCount(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterAquire(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterIgnoreAll(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterAttackable(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterLocation(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterFollow(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterNewHome(std::int16_t slot, std::int32_t line);
void modPlotEvent_MonsterGetShop(std::int16_t slot, std::int32_t line);
std::int16_t modPlotEvent_IfMonsterExist(std::int16_t slot, std::int32_t line, std::int16_t negate);
std::int16_t modPlotEvent_IfMonsterAt(std::int16_t slot, std::int32_t line, std::int16_t negate);
std::int16_t modPlotEvent_IfMonsterHasItem(std::int16_t slot, std::int32_t line, std::int16_t negate);
