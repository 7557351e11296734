// What a spell does once it goes through: one procedure per kind of effect,
// each run only when the spell has that effect, in one fixed order, each
// answering the experience it earned.
#pragma once

#include <cstdint>

// The working values of one cast that the effects are called with.
struct CastValues {
  std::int16_t caster = 0;
  std::int16_t target = 0;  // 0 for no target player; the caster after a refraction
  std::int16_t spell = 0;
  float wandPower = 0;
  std::int16_t x = 0, y = 0, z = 0;  // the target position
  std::int32_t mapItem = 0;          // the request's map item, for item spells
  std::int16_t carrySlot = 0;        // the request's inventory slot, for item spells
  std::int16_t difficulty = 0;
};

// Runs every effect of the spell in order; the sum of what they earned.
// LIFE damage without a target player strikes the caster and writes him into
// cast.target, so the later effects of the cast act on him too.
std::int32_t modMagic_Run_Effects(CastValues& cast);

// The effects on characters: caster, target, spell, wand power.
std::int32_t modMagic_Effect_Life(std::int16_t caster, std::int16_t& target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Stamina(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Mana(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Cure(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_ManaRenewal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_LifeRenewal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_StaminaRenewal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Armor(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Hero(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Ice(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Blind(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_EssenceSteal(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Strength(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Dexterity(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Quickness(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Intelligence(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);
std::int32_t modMagic_Effect_Wisdom(std::int16_t caster, std::int16_t target, std::int16_t spell, float power);

// The effects on items and places.
std::int32_t modMagic_Effect_SpawnItem(std::int16_t caster, std::int16_t spell, float power, std::int16_t x,
                                       std::int16_t y, std::int16_t z);
std::int32_t modMagic_Effect_ImproveItem(std::int16_t caster, std::int16_t spell, float power, std::int32_t mapItem,
                                         std::int16_t carrySlot);
std::int32_t modMagic_Effect_Transform(std::int16_t caster, std::int16_t spell, float power, std::int32_t mapItem,
                                       std::int16_t carrySlot);
void modMagic_Effect_Warp_Memorize(std::int16_t caster, std::int16_t spell);
void modMagic_Effect_Warp(std::int16_t caster, std::int16_t spell, std::int16_t target);
void modMagic_Effect_Golem(std::int16_t caster, std::int16_t spell, std::int32_t mapItem, float power);
void modMagic_Effect_Lock(std::int16_t caster, std::int16_t spell, std::int32_t mapItem);
