// The spells of the world, read from magic.ini: one definition per spell
// number. Casting, the rune checks, the effects and the spell lists read the
// table; only the reader writes it, and it is never saved.
#pragma once

#include <cstdint>

#include "base/checked_table.h"
#include "base/fixed_text.h"
#include "players/bounded_array.h"

// Target kinds of SpellDef.Target.
enum SpellTarget : std::int32_t {
  SpellTargetNone = 0,
  SpellTargetSelf = 1,
  SpellTargetOther = 2,
  SpellTargetSpot = 3,
  SpellTargetWard = 4,
  SpellTargetItem = 5,
};

// One spell. Boolean fields are -1 for true and 0 for false.
struct SpellDef {
  std::int16_t Defined = 0;        // a SPELL= line opened this number
  FixedText Name{30};              // "Unknown" when the block opens
  FixedText Description{100};      // "Unknown effects" when the block opens
  std::int16_t SkillToLearn = 0;
  std::int16_t SkillMin = 0;       // the casting difficulty runs from SkillMin
  std::int16_t SkillMax = 0;       // ... to SkillMax
  std::int16_t WandUse = 0;        // wear one cast puts on the wand
  std::int16_t ManaCost = 0;       // mana, or karma for a deity
  std::int16_t Perk = 0;
  BoundedArray<std::int16_t, 1, 5> Rune;     // rune item numbers, 0 = none
  BoundedArray<std::int16_t, 1, 5> RuneUse;  // uses one cast puts on the rune
  std::int16_t Range = 0;
  std::int32_t Target = SpellTargetNone;
  std::int16_t LineOfSight = 0;
  std::int32_t SuccessXP = 0;
  std::int32_t FailedXP = 0;
  float CastTime = 0;  // seconds before the caster may cast again
  BoundedArray<std::int16_t, 0, 9> Animation;  // entry 0 plays; 1..9 are kept only
  std::int16_t ProjectileAnimation = 0;
  std::int16_t SpecialFeature = 0;
  std::int16_t LogHistory = 0;
  std::int16_t NotOnOthersLand = 0;
  std::int16_t AllowOnPlot = 0;
  std::int16_t AllowDefend = 0;  // a hostile spell: attack permission, resistance, outlaws
  std::int16_t Variance = 0;
  std::int16_t Life = 0;
  std::int16_t Stamina = 0;
  std::int16_t Mana = 0;
  std::int16_t Cure = 0;
  std::int16_t LifeRenewal = 0;
  std::int16_t StaminaRenewal = 0;
  std::int16_t ManaRenewal = 0;
  std::int16_t Armor = 0;
  std::int16_t Hero = 0;
  std::int16_t HasSpawnItem = 0;
  BoundedArray<std::int16_t, 0, 100> SpawnItem;  // 0 = free entry
  BoundedArray<std::int16_t, 0, 100> SpawnItemQty;
  std::int16_t Ice = 0;
  std::int16_t Improve = 0;
  std::int16_t Blind = 0;
  std::int16_t Strength = 0;
  std::int16_t Dexterity = 0;
  std::int16_t Quickness = 0;
  std::int16_t Intelligence = 0;
  std::int16_t Wisdom = 0;
  std::int16_t TransformFrom = 0;
  std::int16_t TransformTo = 0;
  std::int16_t WarpMemorize = 0;
  std::int16_t Warp = 0;
  std::int16_t CreateWarpStone = 0;
  std::int16_t HasGolem = 0;
  BoundedArray<std::int16_t, 0, 100> GolemItem;  // 0 = free entry
  BoundedArray<std::int16_t, 0, 100> GolemMonster;  // below 1: no monster
  BoundedArray<std::int16_t, 0, 100> GolemSkill;
  std::int16_t DamageType = 0;
  std::int16_t Skill = 0;  // rolled to cast and trained by casting
  std::int16_t Lock = 0;
  std::int16_t DeityOnly = 0;
  std::int16_t ActivePlayersOnly = 0;
  std::int16_t EssenceSteal = 0;
};

// Indexed by spell number from 0 to the number of the file's last SPELL= line.
extern CheckedTable<SpellDef> SpellDefs;

// Reads magic.ini into a fresh table and, only when the whole file was read,
// makes it the running one. False (with its error line) otherwise: the
// running spells stay.
bool modMagic_Init();
// Every spell definition to the character's client, with whether he knows it.
void modMagic_Send_All_SpellDef(std::int16_t slot);
