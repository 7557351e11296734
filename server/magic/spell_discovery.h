// Learning spells by testing runes, the spell descriptions a client is sent,
// forgetting a spell, and the two listings a player may ask for.
#pragma once

#include <cstdint>

// The description of one spell to the character's client; found marks the
// moment of its discovery.
void modMagic_Send_SpellDef(std::int16_t player, std::int16_t spell, std::int16_t found);
// SPELLCOUNT: the names of every spell of the world and their number.
void modMagic_Spell_Count(std::int16_t index);
// MAGICEFFECT: the timed magic effects on the speaker's character.
void modMagic_Send_Player_Effect(std::int16_t index);
