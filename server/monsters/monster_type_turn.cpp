// The turn of an ordinary hostile monster: it spots, flees, keeps its
// distance, picks pockets, attacks and chases what it sees; without a target
// it follows, goes home or roams; a monster that ignores players grazes.
#include <cmath>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "monsters/monster_attack.h"
#include "monsters/monster_common_steps.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_homing.h"
#include "monsters/monster_item_actions.h"
#include "monsters/monster_record.h"
#include "monsters/monster_targets.h"
#include "monsters/monster_turns.h"
#include "npcs/tames.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/stealth_scan.h"
#include "world/terrain/background_tiles.h"
#include "world/terrain/grass_trample.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/view_window.h"

namespace {

constexpr std::int32_t kTameColour = 12;
// Inclusive: a target 5 away is spotted and one 6 away is not.
constexpr std::int16_t kSpotDistance = 5;

// Narrows the draw so the comparisons below, such as > 0.5f, are made in float.
float Rnd1() { return static_cast<float>(platform::Rnd()); }
PlayerRecord& Own(std::int16_t m) { return PlayerAt(Monsters.at(m).PlayerIndex); }

std::int16_t Distance_To(std::int16_t m, std::int16_t t) {
  const PlayerRecord& p = Own(m);
  const PlayerRecord& q = PlayerAt(t);
  return modMisc_Dist(q.Xpos, q.Ypos, p.Xpos, p.Ypos);
}

bool Attacked(std::int16_t m, std::int16_t t) { return modMonster_Attack(m, t) != 0; }

// A WarpMove of 1 or more jumps toward the target's cell instead of taking one step.
void Chase(std::int16_t m, std::int16_t t) {
  const MonsterDef& d = modMonster_Def(m);
  if (d.WarpMove < 1) {
    modMonster_Step_Toward(m, t);
  } else {
    const PlayerRecord& q = PlayerAt(t);
    modMonster_Warp_Move(m, q.Xpos, q.Ypos);
  }
}

// Order within the turn: spot check, flight, keeping distance, pickpocketing, attack, chase, then
// a possible second attack or move.
void With_Target(std::int16_t m, std::int16_t t) {
  const MonsterDef& d = modMonster_Def(m);
  MonsterRecord& r = Monsters.at(m);
  if (Distance_To(m, t) <= kSpotDistance && r.Spotted == 0) {
    r.Spotted = -1;
    if (d.OnSpotSound > 0) {
      const PlayerRecord& p = Own(m);
      modMisc_Send_Animation(d.OnSpotSound, p.Xpos, p.Ypos, p.Zpos, 0);
    }
  }
  // Flees when the target's level exceeds its own plus FearFactor. At own level 10 with FearFactor
  // 5, level 16 flees and level 15 is chased.
  const bool outclassed = PlayerAt(t).Level > Own(m).Level + d.FearFactor;
  if (outclassed || d.Hides != 0 || Own(m).Stamina <= 2 || r.RobTimer > 0) {
    modMonster_Step_Away(m, t);
    // The timer counts down one per fleeing turn. While it runs, no theft, attack or chase
    // happens.
    if (Monsters.at(m).RobTimer > 0) --Monsters.at(m).RobTimer;
    return;
  }
  if (d.KeepDistance > 0 && Distance_To(m, t) < d.KeepDistance) {
    modMonster_Step_Away(m, t);
    // A fast monster still too near takes a second step away, with LastMoveTime cleared so that
    // step is allowed.
    if (d.MoveFast != 0 && Distance_To(m, t) < d.KeepDistance) {
      Own(m).LastMoveTime = 0;
      modMonster_Step_Away(m, t);
    }
  }
  // Only beside the target (distance 1), and only when roll*100 is below RobPlayer. With RobPlayer
  // 25, a roll of 0.24 robs and 0.25 does not.
  if (d.RobPlayer > 0 && Distance_To(m, t) == 1 && Rnd1() * 100 < d.RobPlayer) modMonster_Rob_Player(m, t);
  // A landed attack ends the turn before any move.
  if (Attacked(m, t)) return;
  Chase(m, t);
  // A slow monster goes on only with a draw above 0.5. A fast one always goes on.
  if (!(d.MoveFast != 0 || Rnd1() > 0.5f)) return;
  if (Attacked(m, t)) return;
  // For a slow monster the second attack above was all. A fast one clears LastMoveTime (unless it
  // warps), moves again and attacks once more.
  if (d.MoveFast != 0) {
    if (d.WarpMove < 1) Own(m).LastMoveTime = 0;
    Chase(m, t);
    modMonster_Attack(m, t);
  }
}

void Without_Target(std::int16_t m) {
  MonsterRecord& r = Monsters.at(m);
  // Cleared so the next sighting plays the spot sound again.
  r.Spotted = 0;
  if (r.Mode == MonsterModeFollow) {
    Own(m).LastMoveTime = 0;
    modMonster_Goto_Home(m);
    modMonster_Extra_Step(m);
  } else {
    modMonster_Roam(m);
  }
  modMonster_Self_Heal(m);
}

void Roam_And_Graze(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  const MonsterRecord& r = Monsters.at(m);
  const PlayerRecord& p = Own(m);
  // Beyond Roam cells from home it heads back instead of roaming.
  if (modMisc_Dist(r.HomeX, r.HomeY, p.Xpos, p.Ypos) > d.Roam) {
    modMonster_Goto_Home(m);
    return;
  }
  // The roll is rounded to a whole percent, with halves going to even. With RoamChance 10, a roll
  // of 5 takes a random step, 10 to 80 does nothing, and 81 or more grazes when it stands on level
  // 0 and eats grass.
  const double a = RoundHalfEven(Rnd1() * 100);
  if (a < d.RoamChance) {
    modMonster_Random_Step(m);
    return;
  }
  if (a <= 80) return;
  if (p.Zpos != 0 || d.EatGrass == 0) return;
  modWorld_Decrease_Grass(p.Xpos, p.Ypos, 0, 1);
  modWorld_Update_Background(p.Xpos, p.Ypos, 0);
  modWorld_Send_Update(p.Xpos, p.Ypos, 0, 0);
}

void Ignoring_Players(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  const MonsterRecord& r = Monsters.at(m);
  // Untamed: a monster without Roam goes home; one with Roam roams and grazes.
  if (Own(m).TameOwnerIndex <= 0) {
    if (d.Roam <= 0) modMonster_Goto_Home(m);
    else Roam_And_Graze(m);
    return;
  }
  // Tamed: it roams only while in home mode with a positive Roam. Otherwise it goes home, adding
  // an extra step in follow mode unless it is a war monster.
  if (r.Mode != MonsterModeHome || d.Roam <= 0) {
    modMonster_Goto_Home(m);
    if (Monsters.at(m).Mode == MonsterModeFollow && Monsters.at(m).WarMonster == 0) modMonster_Extra_Step(m);
    return;
  }
  Roam_And_Graze(m);
}

// True when the monster tamed itself (or found nobody to tame to): the turn ends.
bool Auto_Tame(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  const std::int16_t slot = Monsters.at(m).PlayerIndex;
  const std::int16_t t = modMonster_Nearest_Enemy(m, d.SightRange);
  // Only a character can take it: a monster or an administrator is refused.
  if (t == 0 || PlayerAt(t).MonsterNo != 0 || PlayerAt(t).Admin != 0) return true;
  // Both paths return true, so this monster's turn ends here every time, before the wall burn,
  // scan and hide.
  modTame_Add(t, slot);
  const PlayerRecord& p = PlayerAt(slot);
  modWorld_Send_Update(p.Xpos, p.Ypos, p.Zpos, 0);
  Send_V_Text(PlayerAt(t).ConnectionIndex, "You have aquired a tame!", kTameColour, 0);
  return true;
}

}  // namespace

void modMonster_Process_Monster_Type(std::int16_t m) {
  Guard("modMonster_Process_Monster_Type", [&] {
    const MonsterDef& d = modMonster_Def(m);
    MonsterRecord& r = Monsters.at(m);
    const std::int16_t slot = r.PlayerIndex;
    if (Settings.TRIBUNALRULES != 0 && PlayerAt(slot).Approved == 0) return;
    // Not ready and neither in a tame group nor following a leader: the turn is skipped.
    if (r.Ready == 0 && PlayerAt(slot).TameGroup == 0 && r.Leader == 0) return;
    // Ready is used up as soon as the turn passes the checks, whether or not anything follows.
    r.Ready = 0;
    const float r1 = Rnd1();
    // A passed-out monster never acts. A blind one acts only when r1 is at most 0.1, so 0.1 acts
    // and 0.11 does not.
    if (PlayerAt(slot).PassedOut > 0 || (PlayerAt(slot).Blind > 0 && r1 > 0.1f)) return;
    // Drawn before any action so the first two draws of a turn always mean blindness and scan.
    const bool scan = Rnd1() > 0.6f;
    // A pending item use takes the whole turn.
    if (r.UseTarget > 0) {
      modMonster_Use_Item(m);
      return;
    }
    if (r.RaceMonster != 0 || PlayerAt(slot).TameOwnerIndex != 0) modMonster_Race_Use_Item(slot);
    if (d.AutoTame != 0 && PlayerAt(slot).TameGroup == 0) {
      if (Auto_Tame(m)) return;
    }
    if (d.IgnorePlayers != 0) {
      Ignoring_Players(m);
    } else {
      const std::int16_t t = modMonster_Nearest_Enemy(m, d.SightRange);
      if (t != 0) With_Target(m, t);
      else Without_Target(m);
    }
    // The turn's moves and attacks may have removed the monster.
    if (Monsters.at(m).Active == 0 || Monsters.at(m).PlayerIndex != slot) return;
    modMonster_Check_Wall_Burn(m);
    // Scans every turn with ScanALot, otherwise only on a scan draw above 0.6.
    if (d.ScanALot != 0 || scan) modPlayer_Scan(slot);
    if (Monsters.at(m).Cloned == 0) modMonster_Try_Hide(m);
  });
}
