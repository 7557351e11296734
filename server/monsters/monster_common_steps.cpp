/*
 * Building blocks of a monster's turn. Each takes a monster index `m`, reaches the monster's own
 * player record through its `PlayerIndex`, and reads its definition with `modMonster_Def`.
 * Movement goes through `modMonster_Move_Dir` (one keypad direction), `modMonster_Goto_Home`, or
 * `modMagic_Do_Warp`. Chance rolls are percentages drawn from `platform::Rnd`.
 */
#include "monsters/monster_common_steps.h"

#include <cmath>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "magic/monster_spells.h"
#include "magic/warps.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_homing.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/stealth_scan.h"
#include "world/view/view_window.h"

namespace {
float Rnd1() { return static_cast<float>(platform::Rnd()); }
PlayerRecord& Own(std::int16_t m) { return PlayerAt(Monsters.at(m).PlayerIndex); }
}  // namespace

void modMonster_Step_Toward(std::int16_t m, std::int16_t target) {
  modMonster_Move_Dir(m, modMonster_Player_Direction(m, target, 0), -1);
}

void modMonster_Step_Away(std::int16_t m, std::int16_t target) {
  modMonster_Move_Dir(m, modMonster_Player_Direction(m, target, -1), -1);
}

// With `Rnd` in [0,1), `floor(Rnd*9)+1` gives 1 to 9. For example, a roll of 0.5 gives
// floor(4.5)+1 = 5.
void modMonster_Random_Step(std::int16_t m) {
  const auto d = static_cast<std::uint8_t>(std::floor(Rnd1() * 9) + 1);
  modMonster_Move_Dir(m, d, -1);
}

void modMonster_Extra_Step(std::int16_t m) {
  Own(m).LastMoveTime = 0;
  modMonster_Goto_Home(m);
}

// The definition has to allow roaming, and the monster has to be inside its radius. Otherwise it
// walks home. Inside the radius it steps at random on RoamChance percent of turns. With the
// default RoamChance of 10, only rounded rolls 0 to 9 move it.
void modMonster_Roam(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  if (d.Roam <= 0) {
    modMonster_Goto_Home(m);
    return;
  }
  const MonsterRecord& r = Monsters.at(m);
  const PlayerRecord& p = Own(m);
  if (modMisc_Dist(r.HomeX, r.HomeY, p.Xpos, p.Ypos) > d.Roam) {
    modMonster_Goto_Home(m);
    return;
  }
  if (RoundHalfEven(Rnd1() * 100) < d.RoamChance) modMonster_Random_Step(m);
}

void modMonster_Self_Heal(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  if (d.CastHeal.Chance <= 0) return;
  // The roll is drawn before the life check, so a monster at full health still uses up a random
  // number.
  const double w = RoundHalfEven(Rnd1() * 100);
  const PlayerRecord& p = Own(m);
  if (p.Life < p.MaxLife && w < d.CastHeal.Chance) modMagic_Heal_Player(NoConnection, Monsters.at(m).PlayerIndex, "/HEAL");
}

void modMonster_Try_Hide(std::int16_t m) {
  const MonsterDef& d = modMonster_Def(m);
  if (d.Sneak <= 0) return;
  // A roll exactly equal to Sneak still hides, because only a roll above it gives up.
  if (Rnd1() * 100 > d.Sneak) return;
  const std::int16_t slot = Monsters.at(m).PlayerIndex;
  PlayerRecord& p = PlayerAt(slot);
  if (p.Stealth == 1) return;
  p.Stealth = 1;
  std::int16_t divisor = 1;
  if (modPlayer_Stealth(slot, divisor)) {
    const PlayerRecord& q = PlayerAt(slot);
    modWorld_Send_Update(q.Xpos, q.Ypos, q.Zpos, 0);
  }
}

void modMonster_Warp_Move(std::int16_t m, std::int16_t x, std::int16_t y) {
  Guard("modMonster_Warp_Move", [&] {
    const std::int16_t slot = Monsters.at(m).PlayerIndex;
    const PlayerRecord& p = PlayerAt(slot);
    // Converts the angle from degrees to radians.
    const float r = static_cast<float>(modMisc_Get_Angle(p.Xpos, p.Ypos, x, y) * 3.14159265358979 / 180);
    const float reach = modMonster_Def(m).WarpMove;
    std::int16_t nx = CInt16(reach * std::cos(r) + p.Xpos);
    // The y offset is subtracted. At 90 degrees with reach 3, cos is close to 0, so nx stays at
    // Xpos and ny becomes Ypos-3.
    std::int16_t ny = CInt16(p.Ypos - reach * std::sin(r));
    // A jump that finds no free cell leaves the monster where it is.
    modMagic_Do_Warp(slot, nx, ny, p.Zpos, 0, -1, -1, 0);
  });
}
