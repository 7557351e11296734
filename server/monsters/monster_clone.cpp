/*
 * Makes a monster take on a character's strength and looks. It raises the monster's maximums,
 * level and skill bonuses to the target's where those are higher, copies the image, works out kill
 * experience again and unhides the monster. The best value per purpose, gathered from the target's
 * trained skills, feeds the weapon-skill and defence bonuses, so that scan must come first.
 */
#include "monsters/monster_clone.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"

namespace {

constexpr int kFirstSkill = 1;
constexpr int kLastSkill = 50;
constexpr double kReclone = 0.95;
constexpr std::int16_t kCloneAnimation = 7;

enum Purpose : std::int16_t { kMelee = 1, kMissle = 2, kMagic = 3 };

void Raise(std::int16_t& value, std::int16_t to) {
  if (value < to) value = to;
}

// Only a higher theirs changes anything, and then the current value is filled up to the new
// maximum.
void Take_Maximum(std::int16_t& ownMax, std::int16_t& own, std::int16_t theirs) {
  if (theirs <= ownMax) return;
  ownMax = theirs;
  own = theirs;
}

// The best of one purpose's trained skills, and which purpose leads alone.
struct Best {
  std::int16_t Melee = 0, Missle = 0, Magic = 0;

  // Returns the strictly highest of the three; a tie at the top (50/50/30) or all zero gives 0,
  // which the caller reads as no raise.
  std::int16_t Leader() const {
    if (Melee > Missle && Melee > Magic) return Melee;
    if (Missle > Melee && Missle > Magic) return Missle;
    if (Magic > Melee && Magic > Missle) return Magic;
    return 0;  // a tie raises nothing
  }
};

}  // namespace

void modMonster_Clone(std::int16_t monster, std::int16_t slot) {
  Guard("modMonster_Clone", [&] {
    MonsterRecord& m = Monsters.at(monster);
    // Cloned is tested first, so a first cloning draws no random number.
    if (m.Cloned != 0 && platform::Rnd() < kReclone) return;
    PlayerRecord& self = PlayerAt(m.PlayerIndex);
    // Both lookups come before any write, so a bad slot fails here and the monster is left
    // unchanged.
    PlayerRecord& target = PlayerAt(slot);

    Best best;
    for (int n = kFirstSkill; n <= kLastSkill; ++n) {
      if (target.Skill.at(n).Trained == 0) continue;
      const std::int16_t value = modPlayer_Skill_Value(slot, static_cast<std::int16_t>(n));
      switch (SkillDefs.at(n).Purpose) {
        case kMelee: Raise(best.Melee, value); break;
        case kMissle: Raise(best.Missle, value); break;
        case kMagic: Raise(best.Magic, value); break;
        default: break;
      }
    }

    Take_Maximum(self.MaxLife, self.Life, target.MaxLife);
    Take_Maximum(self.MaxStamina, self.Stamina, target.MaxStamina);
    Take_Maximum(self.MaxMana, self.Mana, target.MaxMana);
    if (target.Level > self.Level) self.Level = target.Level;
    const double level = self.Level;
    // Uses the level after raising, in floating point: level 7 gives (1.4 + 1) x 7 x 10 x 1.2 =
    // 201.6, rounded to 202; a kept level 20 gives 1200.
    self.KillExp = CInt32((level / 5 + 1) * level * 10 * 1.2);
    self.Image = target.Image;

    const std::int16_t weaponSkill = ItemDefs.at(self.Weapon.ItemID).CombatSkill;
    if (const std::int16_t lead = best.Leader(); lead > 0) Raise(self.Skill.at(weaponSkill).MonsterBonus, lead);
    for (int n = kFirstSkill; n <= kLastSkill; ++n) {
      if (target.Skill.at(n).Trained == 0) continue;
      Raise(self.Skill.at(n).MonsterBonus, modPlayer_Skill_Value(slot, static_cast<std::int16_t>(n)));
    }
    Raise(self.Skill.at(SkillMagicDefense).MonsterBonus, best.Magic);
    Raise(self.Skill.at(SkillMeleeDefense).MonsterBonus, best.Melee);
    Raise(self.Skill.at(SkillMissleDefense).MonsterBonus, best.Missle);

    m.Cloned = -1;
    modMisc_Send_Animation(kCloneAnimation, self.Xpos, self.Ypos, self.Zpos, 0);
    self.Stealth = 0;
    modWorld_Send_Update(self.Xpos, self.Ypos, self.Zpos, 0);
  });
}
