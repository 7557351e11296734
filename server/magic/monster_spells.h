// The fixed spells a monster casts through its own slot, as a character
// would: the command text names the target after the spell's word.
#pragma once

#include <cstdint>
#include <string>

// Offensive spell from caster on the slot named in text: -1 when it went off,
// 10 when the target is more than 7 cells away or out of sight, 0 for any
// other refusal.
std::int16_t modMagic_offensive_Spell(std::int16_t caster, const std::string& text, const std::string& spellName,
                                      std::int16_t manaNeeded, std::int16_t secondFigure, std::int16_t baseDamage,
                                      std::int16_t animation, float spare);
void modMisc_Nova_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
void modMisc_Ice_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
void modMisc_Hero_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
void modMagic_Heal_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
