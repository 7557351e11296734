// The area history: notable deeds tied to places, written by the game while
// LOGHISTORY is on and kept in history.dat. Entries older than 30 game days
// go at start-up and on game days 15 and 30.
#pragma once

#include <cstdint>
#include <string>

#include "moderation/message_records.h"
#include "moderation/message_store.h"

extern MessageStore<HistoryEntry> hlog;

// Loads the table, then cleans it.
void modHistory_Init();
// The store is written by the world save (world/stores/world_save.cpp) in its
// one commit; this entry keeps its place among the savers and writes nothing itself.
void modHistory_Save();
void modHistory_Clean();
// A line of the area history at that place, stamped with the whole world state.
void modHistory_Log(const std::string& text, std::int16_t x, std::int16_t y, std::int16_t level);
// "HISTORY": the entries within 10 cells of the caller, on any level.
void modHistory_Display(std::int16_t index);
