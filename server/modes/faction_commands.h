// The players' faction commands, offered while FACTIONRULES is set, and the
// operations they share. A command with an argument gets the whole typed
// text, its mark included, and reads the argument from a fixed position.
#pragma once

#include <cstdint>
#include <string>

struct PlayerRecord;

// Faction chat: text is what follows the F, so it begins with a blank.
void modFaction_Send_Chat(std::int16_t index, const std::string& text);
void modFaction_Create(std::int16_t index, const std::string& text);
void modFaction_Destroy_Command(std::int16_t index);
void modFaction_DeClaim(std::int16_t index);
void modFaction_Quit(std::int16_t index);
void modFaction_Join(std::int16_t index, const std::string& text);
void modFaction_Transfer(std::int16_t index, const std::string& text);
void modFaction_NPC_Buy(std::int16_t index, const std::string& text);
void modFaction_Invite(std::int16_t index, const std::string& text);
void modFaction_Kick(std::int16_t index, const std::string& text);
void modFaction_Rank(std::int16_t index);
void modFaction_Image(std::int16_t index, const std::string& text);
void modFaction_Command(std::int16_t index);

// A home for a new faction: the middle cell of a free parcel away from the
// start place, dry, with no faction land within two parcels. False (x and y
// 0) when none was found in 1,001 tries.
bool modFaction_New_Home(std::int16_t& x, std::int16_t& y);
// True when a live faction other than faction wears that image.
bool modFaction_Image_In_Use(std::int16_t faction, std::int16_t image);
// Makes the character in slot a member: his home, image and directory entry,
// the greeting, the warp home and the ranking. Tests nothing.
void modFaction_Add_Player(std::int16_t faction, std::int16_t slot);
// Takes the character whose record it is out of the faction: resurrect spot
// at start place 0, image 0, directory entry, ranking. Tests nothing, says
// nothing, moves nobody.
void modFaction_Remove_Player(std::int16_t faction, PlayerRecord& record);
// True when a parcel sharing an edge with (x, y) belongs to the faction.
bool modFaction_Is_Land_Close(std::int16_t x, std::int16_t y, std::int32_t faction);
