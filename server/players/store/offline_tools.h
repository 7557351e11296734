// The administrators' tools for stored characters: a character copied to a
// file of its own and back (also into another server), and soft-deleted
// characters restored. They go through the character's current data, so an
// online character is never overwritten by its own next save.
#pragma once

#include <cstdint>
#include <string>

// "EXPORTPLAYER name": writes "PLAYER-" & name & ".DAT" in the data folder.
void modPlayer_Export_Player(std::int16_t index, const std::string& text);
// "IMPORTPLAYER name": appends that file's character under a new UUID.
void modPlayer_Import_Player(std::int16_t index, const std::string& text);
// "UNDELETE" lists the deleted characters; "UNDELETE name[,n]" restores the
// n-th (from 0) deleted character of that name.
void modPlayer_Un_Delete_Player(std::int16_t index, const std::string& text);

// The name typed for an export or import file: only the letters, digits and
// blanks of character names, at most 20 of them, so the file stays inside
// the data folder.
bool Export_Name_Allowed(const std::string& name);
