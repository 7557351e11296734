// Taming and releasing monsters, tames that rebel against an owner who
// strikes them, the tames' hourly growth, and the administrators' repair and
// surplus removal of tames.
#pragma once

#include <cstdint>
#include <string>

// TAME: the monster whose slot number follows the keyword, when the tamer
// sees it, passes the refusals and loses the skill roll against its level.
void modTame_Tame(std::int16_t index, const std::string& text);
// UNTAME: the owner (or an administrator) lets the tame go home.
void modTame_UnTame(std::int16_t index, const std::string& text);
// After an attack: a tame struck by its own owner may leave him.
void modTame_Rebel(std::int16_t attacker, std::int16_t target);
// Once a game hour: every tame spends its experience on its attributes in turn.
void modTame_Spend_Exp();
// FIXTAMES: tames of an owner record in use get their group back; the others go.
void modTame_Fix_All(std::int16_t index);
// TAMECLEANEXTRA: every owner keeps his MAXTAMECOUNT tames of the lowest slots.
void modTame_Clean_Extra(std::int16_t index);
