/*
 * Picks and carries out one attack of a monster's slot on a target slot. A roll from 0 to 100 is
 * matched against the definition's spell lines in a fixed order, and the first line whose share
 * holds the roll decides the turn. Otherwise reach is measured with the melee weapon. Half the
 * time a ranged weapon or a thrown stack is swapped in, and a clear sight line lets the strike go
 * through either the fast-projectile attack or the ordinary attack.
 */
#include "monsters/monster_attack.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "combat/attack_values.h"
#include "combat/fast_projectile.h"
#include "combat/melee_attack.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "magic/monster_spells.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/view/sight_line.h"

namespace {

// A thrown weapon is readied as a full stack for every throw.
constexpr std::int32_t kThrownStack = 100;
constexpr float kSpellSpare = 2.0f;

struct OffensiveSpell {
  const char* Name;
  std::int16_t Mana;
  std::int16_t Second;
  std::int16_t Damage;
  std::int16_t Animation;
};
constexpr OffensiveSpell kHarm{"HARM", 15, 10, 15, 1};
constexpr OffensiveSpell kBlackHole{"BLACKHOLE", 30, 45, 35, 8};
constexpr OffensiveSpell kLightning{"LIGHTNING", 45, 75, 55, 9};

// Both ends count, so a share of 1 to 30 holds rolls 1 and 30.
bool In_Share(const SpellRoll& r, std::int16_t roll) { return roll >= r.RollLow && roll <= r.RollHigh; }

// Aimed("HARM", 1) builds a backslash, the word, a space and the target slot, giving \HARM 1.
std::string Aimed(const char* word, std::int16_t t) { return std::string("\\").append(word).append(" ").append(std::to_string(t)); }

std::int16_t Cast_Offensive(std::int16_t s, std::int16_t t, const OffensiveSpell& spell) {
  const std::int16_t answer = modMagic_offensive_Spell(s, Aimed(spell.Name, t), spell.Name, spell.Mana, spell.Second,
                                                       spell.Damage, spell.Animation, kSpellSpare);
  // Out of the spell's reach: no spell and no weapon this turn.
  return answer == 10 ? 0 : -1;
}

// Only the upper end of the current weapon's range is used; the lower end is dropped.
std::int16_t Reach(std::int16_t s) {
  std::int16_t minimum = 0, maximum = 0;
  modPlayer_Attack_Range(s, minimum, maximum);
  return maximum;
}

}  // namespace

std::int16_t modMonster_Attack(std::int16_t monster, std::int16_t t) {
  std::int16_t result = 0;
  try {
    const std::int16_t s = Monsters.at(monster).PlayerIndex;
    // Looked up only for their bounds checks, so a bad slot lands in the catch before anything
    // changes.
    PlayerAt(s);
    PlayerAt(t);
    const MonsterDef& D = modMonster_Def(monster);

    if (D.HasSpells != 0) {
      const std::int16_t roll = CInt16(platform::Rnd() * 100);
      // Lines missing from the section have the share 0 to 0, so they catch a roll of 0.
      if (In_Share(D.CastHarm, roll)) return Cast_Offensive(s, t, kHarm);
      if (In_Share(D.CastBlackHole, roll)) return Cast_Offensive(s, t, kBlackHole);
      if (In_Share(D.CastLightning, roll)) return Cast_Offensive(s, t, kLightning);
      // From here on, a failure inside a spell still reports -1, since the spell was the turn's
      // action; result goes back to 0 before the weapon code, so a failure there reports 0.
      result = -1;
      if (In_Share(D.CastNova, roll)) {
        modMisc_Nova_Player(NoConnection, s, Aimed("NOVA", t));
        return result;
      }
      if (In_Share(D.CastIce, roll)) {
        modMisc_Ice_Player(NoConnection, s, Aimed("ICE", t));
        return result;
      }
      if (In_Share(D.CastHero, roll)) {
        modMisc_Hero_Player(NoConnection, s, "/HERO");
        return result;
      }
      if (In_Share(D.CastHeal, roll)) {
        const PlayerRecord& p = PlayerAt(s);
        // A hurt monster heals only when the roll is also below the line's Chance; either way, the
        // heal line ends the turn with -1.
        if (p.Life < p.MaxLife && roll < D.CastHeal.Chance) modMagic_Heal_Player(NoConnection, s, "/HEAL");
        return result;
      }
      result = 0;
    }

    const std::int16_t R = D.RangeWeapon;
    // The definition's melee weapon comes back first, replacing a ranged one left from an earlier
    // turn, so reach is measured with it.
    if (R != 0) PlayerAt(s).Weapon.ItemID = D.Weapon;
    std::int16_t maximum = Reach(s);
    const PlayerRecord& a = PlayerAt(s);
    const PlayerRecord& b = PlayerAt(t);
    const std::int16_t d = modMisc_Dist(a.Xpos, a.Ypos, b.Xpos, b.Ypos);
    if (d > maximum) {
      // Only a draw above 0.5 holds back, so a draw of exactly 0.5 still fires.
      if (R == 0 || platform::Rnd() > 0.5) return 0;
      PlayerRecord& p = PlayerAt(s);
      if (ItemDefs.at(R).Class == ItemClassAmmo) {
        p.Weapon.ItemID = 0;
        p.Ammo.ItemID = R;
        p.Ammo.Quantity = kThrownStack;
      } else {
        p.Weapon.ItemID = R;
      }
      maximum = Reach(s);
      // The swapped-in weapon stays in hand even when the target is beyond its reach too.
      if (d > maximum) return 0;
    }

    std::int16_t door = 0;
    if (modMisc_Open_Sight_Line(a.Xpos, a.Ypos, a.Zpos, b.Xpos, b.Ypos, b.Zpos, door) == 0) return 0;
    std::int16_t target = t;
    if (PlayerAt(s).FastProjectile != 0) {
      modPlayer_Fast_Projectile_Attack(s, target);
    } else {
      modPlayer_Attack(s, target);
    }
    return -1;
  } catch (...) {
    LogErrorLine("Error: modMonster_Attack");
    return result;
  }
}
