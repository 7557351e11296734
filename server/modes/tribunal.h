// The tribunal: five characters chosen at start-up (and again at the
// operator's "trib") among the recently active ones by experience, who vote
// on the land owners' requests and share a chat. Administrators count as
// members for the chat, the notices and the tribunal commands.
#pragma once

#include <cstdint>
#include <string>

#include "players/bounded_array.h"

// Creates the five member places and reads tribunaltask.dat (modes/tribunal_tasks.h),
// then chooses the tribunal.
void modTribunal_Init();
// The tasks are written by the world save in its commit; this entry keeps its
// place among the savers and writes nothing itself.
void modTribunal_Save();

// The five members' UUIDs, places 1..5; 0 for an empty place. Never saved.
extern BoundedArray<std::int32_t, 1, 5> TribunalMembers;
// UUIDs by descending prestige, places 1..100; the first 0 ends the ranking.
extern BoundedArray<std::int32_t, 1, 100> PrestigeRanking;

// Chooses the five members anew under TRIBUNALRULES (by TRIBUNALMODE) and
// rebuilds the prestige ranking from the character directory.
void modTribunal_Process();
// True with TRIBUNALRULES on for a connection whose character sits on the
// tribunal or is an administrator.
bool modTribunal_Is_Member(std::int16_t index);
// Logs the text and sends it to every member in the world.
void modTribunal_Send_Message(const std::string& text);

// Lists spawn point index at (x, y, z), owned by owner, for the tribunal's approval.
void modTribunal_Add_MonsterSpawn(std::int16_t index, std::int16_t x, std::int16_t y, std::int16_t z,
                                  std::int32_t owner);
// What three approvals or declines do to a bought monster spawn (task slot),
// and what three declines do to a bought item spawn.
void modTribunal_MonsterSpawn_DoIt(std::int32_t task);
void modTribunal_MonsterSpawn_Decline(std::int32_t task);
void modTribunal_ItemSpawn_Decline(std::int32_t task);
