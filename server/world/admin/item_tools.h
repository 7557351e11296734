// The administrators' item and spawn commands: items made on a cell or in
// the pack, item spawn points, an item's data values, fire, who made an
// item, item and treasure ids, trigger numbers, clearing an area, planting a
// forest, keying the condo doors and shuffling the wilderness spawns. The
// ones that read a text take the whole text as typed, mark included.
#pragma once

#include <cstdint>
#include <string>

void modMisc_ItemIXY(std::int16_t index, const std::string& text);
void modMisc_ItemSpawnIXY(std::int16_t index, const std::string& text);
void modMisc_Set_Item_Data(std::int16_t index, const std::string& text);
void modMisc_Start_Fire(std::int16_t index);
void modMisc_Item(std::int16_t index, const std::string& text);
void modMisc_Item_Owner(std::int16_t index);
void modMisc_Item_ID(std::int16_t index, const std::string& text);
void modMisc_Treasure_ID(std::int16_t index, const std::string& text);
void modMisc_Trigger_List(std::int16_t index);
void modMisc_MapItemClear(std::int16_t index, const std::string& text);
void modMisc_Add_Forest(std::int16_t index, const std::string& text);
void modMisc_SetupCondoKeys(std::int16_t index);
void modMisc_RandomizeWildernessSpawns(std::int16_t index);
