// What the faction commands share: the caller's slot, names, the start place
// members are sent back to, and the look-ups of characters by UUID and name.
#pragma once

#include <cstdint>
#include <string>

struct DirectoryEntry;
struct StartPlace;

namespace faction {

// The character of the connection; raises while it has none.
std::int16_t Caller(std::int16_t index);
// One reply on channel 0.
void Say(std::int16_t index, const std::string& text, std::int32_t colour);
// The faction's name without blanks at either end; raises for a number the table does not hold.
std::string Name(std::int32_t faction);
// Start place 0 of the game: where members go when they leave a faction.
const StartPlace& Start();
// The warp of joining and leaving: a 3 x 3 search, with animation and notice,
// given copies of the place.
void Warp(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t z);
// The slot of the online character with that UUID, among every slot with a connection; 0 when offline.
std::int16_t Online_Slot(std::int32_t uuid);
// The directory entry of the UUID, or none for a UUID the directory does not hold.
DirectoryEntry* Entry(std::int32_t uuid);
// The directory name of the UUID, trimmed; empty for none.
std::string Directory_Name(std::int32_t uuid);
// The first stored, not deleted character with that name (trimmed, upper case); 0 for none.
std::int32_t Find_Stored(const std::string& upperName);
// The text after its first n characters, trimmed; raises when the text is shorter.
std::string Argument(const std::string& text, std::size_t n);

}  // namespace faction
