// Items handed to monsters that an event script added.
#pragma once

#include <cstdint>

// The script's monster in monsterSlot is handed the giver's pack slot k.
void modPlotEvent_Give_Monster_Item(std::int16_t giver, std::int32_t k, std::int16_t monsterSlot);
