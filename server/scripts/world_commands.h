// World-effect commands of event scripts: land, surface, ore, animations and strikes on an area.
// Each gets the running event's slot and the index of its line in ScriptLines;
// a test also gets negate (-1 for the IFNOT keyword) and answers -1 when it
// sent the event to its label.
#pragma once

#include <cstdint>

void modPlotEvent_Animation(std::int16_t slot, std::int32_t line);
void modPlotEvent_Damage(std::int16_t slot, std::int32_t line);
void modPlotEvent_AreaEffect(std::int16_t slot, std::int32_t line);
void modPlotEvent_LandOwner(std::int16_t slot, std::int32_t line);
void modPlotEvent_MiningReveal(std::int16_t slot, std::int32_t line);
void modPlotEvent_SetLandPK(std::int16_t slot, std::int32_t line);
void modPlotEvent_SetSurface(std::int16_t slot, std::int32_t line);
