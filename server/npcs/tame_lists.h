// What an owner manages of his tames besides orders: the list of them with
// their places, his group's friend and enemy lists of characters, a tame's
// name, and giving a tame to another player who accepts tames.
#pragma once

#include <cstdint>
#include <string>

// TAMELIST: every live tame of the caller with its level and place.
void modTame_List(std::int16_t index);
// TAMEFRIEND / TAMEENEMY: the keyword alone shows the list; with a name it
// adds that character or takes him off again.
void modTame_Friend(std::int16_t index, const std::string& text);
void modTame_Enemy(std::int16_t index, const std::string& text);
// TAMERENAME name, slot.
void modTame_Rename(std::int16_t index, const std::string& text);
// TAMETRANSFER player, slot: the tame goes to an online player who accepts it.
void modTame_Transfer(std::int16_t index, const std::string& text);
// TAMEALLOWTRANSFER: turns the acceptance of others' tames on or off.
void modTame_AllowTransfer(std::int16_t index);
