/*
 * Chooses and takes one idle step a turn for a monster, by its mode. Home mode heads for the home
 * cell, or for the item a chaser finds; follow mode trails the leader; roam mode heads for the
 * slot's roam target; any other mode stays. Each step function returns a direction, or 0 for none,
 * and modMonster_Goto_Home moves once by it. Path walkers keep their path on the player slot
 * between turns, and a refused move clears it.
 */
#include "monsters/monster_homing.h"

#include "base/error_guard.h"
#include "core/misc/misc_geometry.h"
#include "core/time/game_time.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_item_actions.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_record.h"
#include "monsters/path_finding.h"
#include "players/player_record.h"

namespace {

// A follower moves only while modMisc_Dist to its leader is at least this.
constexpr std::int16_t kFollowDistance = 3;
constexpr double kStalkerGrace = 300;

// The next step of the slot's path toward (gx, gy), searching one when it has
// none; a straight step when no path is to be had.
std::uint8_t Path_Step(std::int16_t s, std::int16_t gx, std::int16_t gy) {
  PlayerRecord& p = PlayerAt(s);
  // A stored index beyond the steps is no path: search again rather than stall.
  if (p.PathIndex < 0 || p.PathIndex > 100) p.PathIndex = 0;
  // Index 0 means there is no path, so the goal is stored and a search runs. Found steps end at
  // index 99, so passing it wraps the index to 0 and the next call searches again.
  if (p.PathIndex == 0) {
    p.PathX = gx;
    p.PathY = gy;
    if (modPath_Find(s) == 0) PlayerAt(s).PathIndex = 0;
  }
  PlayerRecord& q = PlayerAt(s);
  std::uint8_t d = q.PathSteps.at(q.PathIndex);
  // A zero step means there is no usable path: the monster steps straight and the index is
  // cleared.
  if (d != 0) {
    ++q.PathIndex;
    if (q.PathIndex >= 100) q.PathIndex = 0;
  } else {
    d = modMonster_Map_Dir(q.Xpos, q.Ypos, gx, gy);
    q.PathIndex = 0;
  }
  return d;
}

std::uint8_t Step_Toward(std::int16_t s, const MonsterDef& def, std::int16_t gx, std::int16_t gy) {
  if (def.Sim > 0) return Path_Step(s, gx, gy);
  const PlayerRecord& p = PlayerAt(s);
  return modMonster_Map_Dir(p.Xpos, p.Ypos, gx, gy);
}

std::uint8_t Home_Step(std::int16_t monster, std::int16_t s, const MonsterDef& def, bool& done) {
  const MonsterRecord& m = Monsters.at(monster);
  const PlayerRecord& p = PlayerAt(s);
  // A chaser walks straight to the item it finds, or else home, and never sets done.
  if (def.ChaseItem != 0) {
    std::int16_t gx = m.HomeX, gy = m.HomeY;
    const std::int32_t i = modMonster_Find_Item(monster);
    if (i >= 1) {
      gx = Items.at(i).Xpos;
      gy = Items.at(i).Ypos;
    }
    return modMonster_Map_Dir(PlayerAt(s).Xpos, PlayerAt(s).Ypos, gx, gy);
  }
  if (p.Xpos == m.HomeX && p.Ypos == m.HomeY) {
    done = true;
    return 0;
  }
  return Step_Toward(s, def, m.HomeX, m.HomeY);
}

std::uint8_t Follow_Step(std::int16_t monster, std::int16_t s, const MonsterDef& def) {
  MonsterRecord& m = Monsters.at(monster);
  const std::int16_t L = m.Leader;
  if (L == 0) return 0;
  const PlayerRecord& leader = PlayerAt(L);
  const PlayerRecord& p = PlayerAt(s);
  // The leader slot counts only while it is in use and still holds the owner's UUID.
  if (leader.InUse != 0 && leader.UUID == m.OwnerUUID) {
    std::uint8_t d = 0;
    if (modMisc_Dist(p.Xpos, p.Ypos, leader.Xpos, leader.Ypos) >= kFollowDistance) {
      d = Step_Toward(s, def, leader.Xpos, leader.Ypos);
    }
    // The stalked character died since the stalker was made: it has done its work.
    if (Monsters.at(monster).Stalking != 0 && Monsters.at(monster).StalkTarget != PlayerAt(L).Deaths) {
      Monsters.at(monster).RemoveFlag = -1;
    }
    return d;
  }
  if (m.Stalking == 0) {
    m.Mode = MonsterModeGuard;
    return 0;
  }
  std::uint8_t d = 0;
  bool found = false;
  // Every slot holding the owner is taken in turn, so the highest one wins. Each match restarts
  // the removal countdown and ends that character's death protection.
  for (int g = 1; g <= Player.Upper(); ++g) {
    PlayerRecord& c = Player.at(g);
    if (c.InUse == 0 || c.UUID != m.OwnerUUID) continue;
    found = true;
    c.DeathProtectTime = GetTime();
    m.Leader = static_cast<std::int16_t>(g);
    m.PathTime = 0;
    d = modMisc_Dist(p.Xpos, p.Ypos, c.Xpos, c.Ypos) < kFollowDistance ? 0 : modMonster_Map_Dir(p.Xpos, p.Ypos, c.Xpos, c.Ypos);
  }
  if (found) return d;
  // The first miss sets the deadline 300 seconds ahead; only a time strictly past it flags
  // removal.
  if (m.PathTime == 0) {
    m.PathTime = static_cast<float>(GetTime() + kStalkerGrace);
  } else if (GetTime() > m.PathTime) {
    m.RemoveFlag = -1;
  }
  return 0;
}

std::uint8_t Roam_Step(std::int16_t s, const MonsterDef& def, bool& done) {
  const PlayerRecord& p = PlayerAt(s);
  // RoamY1 and RoamX2 hold the target's x and y.
  const std::int16_t gx = p.RoamY1, gy = p.RoamX2;
  if (p.Xpos == gx && p.Ypos == gy) {
    done = true;
    return 0;
  }
  return Step_Toward(s, def, gx, gy);
}

}  // namespace

void modMonster_Goto_Home(std::int16_t monster) {
  GuardWith(FixedLine("Error_modMonster_Goto_Home"), [&] {
    const std::int16_t s = Monsters.at(monster).PlayerIndex;
    PlayerAt(s);
    const MonsterDef& def = modMonster_Def(monster);
    bool done = false;
    std::uint8_t d = 0;
    switch (Monsters.at(monster).Mode) {
      case MonsterModeHome: d = Home_Step(monster, s, def, done); break;
      case MonsterModeFollow: d = Follow_Step(monster, s, def); break;
      case MonsterModeRoam: d = Roam_Step(s, def, done); break;
      default: break;
    }
    if (done || d == 0) return;
    // A refused move drops the path, so the next turn searches anew from where the monster stands.
    if (modMonster_Move_Dir(monster, d, -1) == 0) PlayerAt(s).PathIndex = 0;
  });
}
