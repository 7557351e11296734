// Monsters bound to a character: group monsters an administrator raises to
// follow him (counted for his siege), stalkers set on a player, and the
// orders to followers (stay, come, burn walls, speak). A follower of a
// character is a live monster in follow mode whose Leader is his slot and
// whose OwnerUUID is his UUID. The commands read their arguments from fixed
// places of the whole command line and answer in colour 6.
#pragma once

#include <cstdint>
#include <string>

// /MONSTERGROUP name[, count]: up to 100 followers of the definition at the
// caller's cell. An administrator without super rights needs a siege of at
// least four players.
void modMonster_Group_Command(std::int16_t index, const std::string& text);
// Every monster the caller leads (follow or guard mode) is let go and stays
// where it stands (home) or makes the caller's cell its home (goto).
void modMonster_Group_Home_Command(std::int16_t index);
void modMonster_Group_Goto_Command(std::int16_t index);
// /MONSTERSTALKER monster, player: one stalker of the player at the caller's cell.
void modMonster_Stalker_Command(std::int16_t index, const std::string& text);
// /MONSTERBURNWALL true|false for every follower of the caller.
void modMonster_Burn_Walls_Command(std::int16_t index, const std::string& text);
// /MC text or /MONSTERCHAT text: the caller's first follower says the text to
// the players on its level within 21 cells.
void modMonster_Chat(std::int16_t index, const std::string& text);
// Up to count stalkers of monsterNo, all on one cell some 20 cells off the
// character in slot, following him until he dies; true when one came.
bool modMonster_Spawn_Stalker(std::int16_t slot, std::int16_t monsterNo, std::int16_t count);
// The monster standing on (x, y, z), if any, chases for a while, after the
// slot `player` when that is 1 or more.
void modMonster_Make_Mad(std::int16_t x, std::int16_t y, std::int16_t z, std::int16_t player);
