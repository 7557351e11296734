// What administrators look up about characters and accounts, and the
// shadowing of a player's view.
#pragma once

#include <cstdint>
#include <string>

// "WHOIS name": account, address, level, place, guild and flags of a
// character in the world, or else of the stored one.
void modMisc_Whois_Player(std::int16_t index, const std::string& text);
// "CLIENTINFO account": the characters of an account.
void modMisc_Client_Info(std::int16_t index, const std::string& text);
// "UUID [name or number]": a character's number; alone the caller's own.
void modMisc_Disp_UUID(std::int16_t index, const std::string& text);
// "PLAYERACTIVE name": toggles the active flag of a character, in the world
// or stored, and of his directory entry.
void modMisc_Player_Active(std::int16_t index, const std::string& text);
// "SHADOW name": every message the player is sent is copied to the caller,
// who sees his view; "SHADOW" alone ends it.
void modMisc_Shadow(std::int16_t index, const std::string& text);
// The player slots, and the live monsters, counted by kind.
void modMisc_Player_Count(std::int16_t index);
void modMisc_Monster_Count(std::int16_t index);
