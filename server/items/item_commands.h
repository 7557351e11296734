// The administrators' commands on the item under them (flags, reset,
// trigger, movement), the players' wall repair, and the reports that walk
// the pool: where items of a kind are, keyed locks, vendor machines.
#pragma once

#include <cstdint>
#include <string>

void modItem_Set_Degrade(std::int16_t index);
void modItem_Set_Movable(std::int16_t index);
void modItem_Set_Lock(std::int16_t index);
void modItem_Set_Reset(std::int16_t index, const std::string& text);
void modItem_Disp_Reset(std::int16_t index);
void modItem_Trigger_Command(std::int16_t index, const std::string& text);
void modItem_Set_Movable_2(std::int16_t index, const std::string& text);
void modItem_Fix_Command(std::int16_t index);
// Kept for the command word old scripts still type; traps need no migration.
void modItem_Migrate_Traps();

void modItem_Find(std::int16_t index, const std::string& text);
void modItem_Lock_List(std::int16_t index);
void modItem_Vendor_List(std::int16_t index);
