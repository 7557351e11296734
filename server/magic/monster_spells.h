// The fixed spells a monster casts through its own slot, as a character
// would: the command text names the target after the spell's word. They roll
// BLACK MAGIC against the target's MAGIC DEFENSE and pay their mana through
// mana conversion. Texts for the caster go to the connection given (30000
// reaches nobody). A target number that is not a number or lies outside the
// slot table ends the spell with its error line; one that names an empty slot
// ends it silently; either way nothing is spent.
#pragma once

#include <cstdint>
#include <string>

// The generic damaging spell (HARM, BLACKHOLE, LIGHTNING) from caster on the
// slot written after the spell's name: 1 after a cast (hit or resisted), 10
// when the target is more than 7 cells away or out of sight, 0 for any other
// refusal; -1 when an error stopped it after its target tests. It has no cast
// delay, no wand and leaves death protection alone.
std::int16_t modMagic_offensive_Spell(std::int16_t caster, const std::string& text, const std::string& spellName,
                                      std::int16_t manaNeeded, std::int16_t difficultyHalf, std::int16_t baseDamage,
                                      std::int16_t animation, float unused);
// True once the target has passed the range and sight tests, whatever the rolls give.
bool modMisc_Ice_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
bool modMisc_Nova_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
// True when the cast went ahead (the roll succeeded or failed). Without a
// target number the caster is the target.
bool modMisc_Hero_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
// Heals the slot named in text, or the caster without one.
void modMagic_Heal_Player(std::int16_t connection, std::int16_t caster, const std::string& text);
// The mana a fixed spell of that cost takes: half (rounded half to even) when
// the caster's trained MANA CONVERSION rolls at least the difficulty, else all.
std::int16_t modMagic_Mana_Conversion(std::int16_t caster, std::int16_t cost, std::int16_t difficulty);
