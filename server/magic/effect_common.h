// What the spell effects on characters share: the rolled amount, the three
// texts of an effect and the spell's animation at the target.
#pragma once

#include <cstdint>
#include <string>

// The amount of an effect: the spell's base spread by up to its Variance
// either way, then scaled by the wand power; both steps round half to even.
// Raises Overflow when a step leaves 16 bits.
std::int16_t Effect_Rolled_Amount(std::int16_t base, std::int16_t variance, float power);

// The colours of an effect's texts: to the caster alone when he is the
// target, else to the caster and to the target.
struct EffectColours {
  std::int32_t self, caster, target;
};
inline constexpr EffectColours kHarmfulColours{3, 8, 3};
inline constexpr EffectColours kHelpfulColours{11, 11, 11};

// "You cast S on yourself for N<suffix>", or "You cast S on T for N<suffix>"
// to the caster and "C cast S on you for N<suffix>" to the target.
void Effect_Tell(std::int16_t caster, std::int16_t target, std::int16_t spell, std::int32_t number,
                 const std::string& suffix, const EffectColours& colours);

// The spell's first animation at the target's place, for everyone who sees it.
void Effect_Animate(std::int16_t spell, std::int16_t target);

// What most effects earn: 5 for each point, twice that on another.
std::int32_t Effect_Experience(std::int16_t caster, std::int16_t target, std::int16_t amount);

// A death by a spell: a killed character reads who killed him and the world
// hears of it; the victim's Deaths (killed by a monster) or PKDeaths count it.
void Effect_Book_Death(std::int16_t caster, std::int16_t target);

// What follows every spell's blow on the target: its blood on the ground, the
// practice of its magic defence, and the timed event that resurrects the
// dead at once or lets the struck one cry out shortly.
void Effect_After_Blow(std::int16_t caster, std::int16_t target, std::int16_t damage, bool killed);
