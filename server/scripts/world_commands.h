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

// What AREAEFFECT and DAMAGE do to one cell of their ring walk; -1 when the
// cell held a wild hostile monster that was struck (it counts toward the most).
std::int16_t modPlotEvent_AreaEffect_Helper(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t kind,
                                            std::int16_t amount, std::int16_t animation);
// xp gathers the level times the damage of each monster struck; uuid is
// carried but not used; attacker is the striking character's connection (0 none).
std::int16_t modPlotEvent_Damage_Helper(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t least,
                                        std::int16_t greatest, std::int16_t type, std::int16_t animation,
                                        std::int32_t& xp, std::int32_t uuid, std::int16_t attacker);
