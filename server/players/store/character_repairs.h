// The administrators' repairs of characters: a new name for an online
// character, a character's items cleared (online or stored), and presence
// marks on the map that nobody stands on any more.
#pragma once

#include <cstdint>
#include <string>

// "RENAME old,new": the online character old is called new from now on; his
// record takes the name at its next save.
void modPlayer_Rename(std::int16_t index, const std::string& text);
// "ITEMCLEAR NAME": empties the inventory and equipment of the online
// character (or monster) of that name, else of the living stored character.
void modPlayer_Item_Clear(std::int16_t index, const std::string& text);
// "FIXCLONE": every presence mark whose slot stands elsewhere is cleared.
void modPlayer_Fix_Clones();
