/*
 * Runs a spell's effects by walking one constant table. Each row pairs a test on the spell
 * definition with the procedure that performs that effect. modMagic_Run_Effects calls every row
 * whose test passes, in table order, and adds up their returned experience with Add32. Character
 * rows receive the shared CastValues by reference, so a target rewritten by an earlier row is the
 * one later rows act on.
 */
#include "magic/spell_effects.h"

#include "base/numbers.h"
#include "core/log/stub_trace.h"
#include "magic/magic_defs.h"

namespace {

using Applies = bool (*)(const SpellDef&);
using Runs = std::int32_t (*)(const CastValues&);
// An effect on a character may turn the rest of the cast on the caster.
using RunsOnCharacter = std::int32_t (*)(CastValues&);

// One of run and onCharacter is set in each row, and onCharacter is used whenever it is non-null.
struct EffectRow {
  Applies applies;
  Runs run;
  RunsOnCharacter onCharacter = nullptr;
};

// These rows leave run null. Passing c.target as an lvalue lets Life, which takes its target by
// reference, write into the cast, while the other effects receive a copy.
#define TM_ON_CHARACTER(field, effect)                                                 \
  EffectRow {                                                                          \
    [](const SpellDef& d) { return d.field != 0; }, nullptr,                           \
        [](CastValues& c) { return effect(c.caster, c.target, c.spell, c.wandPower); } \
  }

// The fixed order of the effects. Warp, golem and lock earn nothing of their
// own: the difficulty of the cast counts for them.
const EffectRow kEffects[] = {
    TM_ON_CHARACTER(Life, modMagic_Effect_Life),
    TM_ON_CHARACTER(Stamina, modMagic_Effect_Stamina),
    TM_ON_CHARACTER(Mana, modMagic_Effect_Mana),
    TM_ON_CHARACTER(Cure, modMagic_Effect_Cure),
    TM_ON_CHARACTER(ManaRenewal, modMagic_Effect_ManaRenewal),
    TM_ON_CHARACTER(LifeRenewal, modMagic_Effect_LifeRenewal),
    TM_ON_CHARACTER(StaminaRenewal, modMagic_Effect_StaminaRenewal),
    TM_ON_CHARACTER(Armor, modMagic_Effect_Armor),
    TM_ON_CHARACTER(Hero, modMagic_Effect_Hero),
    TM_ON_CHARACTER(Ice, modMagic_Effect_Ice),
    TM_ON_CHARACTER(Blind, modMagic_Effect_Blind),
    TM_ON_CHARACTER(EssenceSteal, modMagic_Effect_EssenceSteal),
    TM_ON_CHARACTER(Strength, modMagic_Effect_Strength),
    TM_ON_CHARACTER(Dexterity, modMagic_Effect_Dexterity),
    TM_ON_CHARACTER(Quickness, modMagic_Effect_Quickness),
    TM_ON_CHARACTER(Intelligence, modMagic_Effect_Intelligence),
    TM_ON_CHARACTER(Wisdom, modMagic_Effect_Wisdom),
    {[](const SpellDef& d) { return d.HasSpawnItem != 0; },
     [](const CastValues& c) { return modMagic_Effect_SpawnItem(c.caster, c.spell, c.wandPower, c.x, c.y, c.z); }},
    {[](const SpellDef& d) { return d.Improve != 0; },
     [](const CastValues& c) {
       return modMagic_Effect_ImproveItem(c.caster, c.spell, c.wandPower, c.mapItem, c.carrySlot);
     }},
    {[](const SpellDef& d) { return d.TransformFrom != 0; },
     [](const CastValues& c) {
       return modMagic_Effect_Transform(c.caster, c.spell, c.wandPower, c.mapItem, c.carrySlot);
     }},
    {[](const SpellDef& d) { return d.WarpMemorize != 0; },
     [](const CastValues& c) {
       modMagic_Effect_Warp_Memorize(c.caster, c.spell);
       // Memorizing a warp point earns nothing.
       return std::int32_t{0};
     }},
    {[](const SpellDef& d) { return d.Warp != 0; },
     [](const CastValues& c) {
       modMagic_Effect_Warp(c.caster, c.spell, c.target);
       // These three return the cast's difficulty as their experience; for example, a spell with
       // Warp and Lock adds twice the difficulty.
       return std::int32_t{c.difficulty};
     }},
    {[](const SpellDef& d) { return d.HasGolem != 0; },
     [](const CastValues& c) {
       modMagic_Effect_Golem(c.caster, c.spell, c.mapItem, c.wandPower);
       return std::int32_t{c.difficulty};
     }},
    {[](const SpellDef& d) { return d.Lock != 0; },
     [](const CastValues& c) {
       modMagic_Effect_Lock(c.caster, c.spell, c.mapItem);
       return std::int32_t{c.difficulty};
     }},
};

#undef TM_ON_CHARACTER

}  // namespace

// The definition is read once and every row is tested against it, so a row cannot switch another
// row's effect on or off.
std::int32_t modMagic_Run_Effects(CastValues& cast) {
  const SpellDef& def = SpellDefs.at(cast.spell);
  std::int32_t total = 0;
  for (const EffectRow& row : kEffects) {
    if (!row.applies(def)) continue;
    // For example, a spell with Life and Warp returns Life's result plus the difficulty.
    total = Add32(total, row.onCharacter != nullptr ? row.onCharacter(cast) : row.run(cast));
  }
  return total;
}

