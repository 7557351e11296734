/*
 * Brings a dead character back. Reset_Old_Life clears the old life's timers and effects. Life,
 * stamina, mana, food and water are then set, poison, blindness and bonuses end, and a position
 * off the map is moved to its middle. Only a character in the world then gets a spot: the drawn or
 * stored spot, or his siege's spot, or the nearest jail when modPlayer_Outlaw_Death has set
 * OutlawDied. He is warped there and sent his state.
 */
#include "players/resurrection.h"

#include "accounts/characters/start_places.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/jails_factions.h"
#include "guilds/land_tests.h"
#include "items/carried_items.h"
#include "magic/warps.h"
#include "modes/conquest.h"
#include "modes/sieges.h"
#include "monsters/monster_defs.h"
#include "players/effective_values.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skills_send.h"
#include "players/timed_bonuses.h"

namespace {

constexpr std::int16_t kNewcomerFood = 250;

// Rounds half to even: MaxLife 99 gives 74.25, which becomes 74; 10 gives 7.5, which becomes 8; 6
// gives 4.5, which becomes 4.
std::int16_t ThreeQuarters(std::int16_t max) { return CInt16(RoundHalfEven(max * 0.75)); }

// Movement and action times restart at now, while the other timers go to 0. Clearing
// DeathAnnounced lets a later death be announced again.
void Reset_Old_Life(PlayerRecord& p) {
  const double now = GetTime();
  p.LastAttackTime = 0;
  p.LastMoveTime = now;
  p.LastActionTime = now;
  p.Stealth = 0;
  p.LastCastTime = 0;
  p.MobEffect = 0;
  p.NextScanTime = 0;
  p.NextStealthTime = 0;
  p.LastGlobalTime = 0;
  p.Target = 0;
  p.ChaseCounter = 0;
  p.Ice = 0;
  p.LastTameTime = 0;
  p.LastLookTime = 0;
  p.DeathAnnounced = 0;
}

}  // namespace

void modPlayer_Resurrect(std::int16_t index) {
  Guard("modPlayer_Resurrect", [&] {
    PlayerRecord& p = PlayerAt(index);
    Reset_Old_Life(p);
    if (Settings.CONQUEST != 0) {
      p.Life = p.MaxLife;
      p.Stamina = p.MaxStamina;
      p.Mana = p.MaxMana;
      // In conquest the items are reset and the inventory is sent again, so the client sees the
      // new pack.
      modConquest_Reset_Player_Items(index);
      modItem_Send_Inventory(index);
    } else {
      p.Life = ThreeQuarters(p.MaxLife);
      p.Stamina = ThreeQuarters(p.MaxStamina);
      p.Mana = ThreeQuarters(p.MaxMana);
    }
    // A death on capture-the-flag land or during a war keeps the food the character had.
    if (!modMisc_Is_Land_CTF(p.Xpos, p.Ypos) && p.WarID == 0) p.Food = Settings.FOODONDEATH;
    p.Poison = 0;
    p.Blind = 0;
    modPlayer_Clear_Bonuses(index);
    // This runs after the FOODONDEATH reset, so a character at or below PKPROTECTIONLEVEL gets at
    // least 250 food and water even if that setting is lower.
    if (p.Level <= Settings.PKPROTECTIONLEVEL) {
      if (p.Food < kNewcomerFood) p.Food = kNewcomerFood;
      if (p.Water < kNewcomerFood) p.Water = kNewcomerFood;
    }
    // A place of death off the map (a damaged record) would make every warp
    // around it fail; the middle of the map is always there.
    if (p.Xpos > Settings.MAPSIZE || p.Ypos > Settings.MAPSIZE || p.Xpos < 0 || p.Ypos < 0) {
      // The bounds check allows MAPSIZE itself. With MAPSIZE 240 the middle is 120.
      const std::int16_t middle = CInt16(RoundHalfEven(Settings.MAPSIZE / 2.0));
      p.Xpos = middle;
      p.Ypos = middle;
      p.Zpos = 0;
    }
    // A character who is not in the world gets only the reset above: no warp and no messages.
    if (p.InWorld == 0) return;
    // This may replace ResXpos and ResYpos with a drawn start place, so they are read only after
    // it.
    modPlayer_Get_Resurrect_Spot(index);
    std::int16_t x = p.ResXpos, y = p.ResYpos, z = p.ResZpos;
    if (p.WarID != 0) {
      // The raised error leaves the guard before the warp and the messages. The life, food and
      // position changes made above stay.
      if (p.WarSlot < 1 || p.WarSlot > kSiegeSlots) RaiseError(ErrorKind::SubscriptOutOfRange);
      const SiegeRecord& siege = Sieges.at(p.WarSlot);
      // A siege whose ResX is 0 has no spot of its own, so the character's spot stands.
      if (siege.ResX != 0) {
        x = siege.ResX;
        y = siege.ResY;
        z = siege.ResZ;
      }
    }
    // x, y and z are passed by reference, so a jail found there replaces the target of the warp.
    if (p.OutlawDied != 0) modPlayer_Outlaw_Resurrect(index, x, y, z);
    modMagic_Do_Warp(index, x, y, z, -1, -1, -1, -1);
    Send_V_Text(p.ConnectionIndex, "You have been resurrected.", 6, 0);
    modPlayer_Send_Attrib(index);
    modPlayer_Send_Stats(index);
    modPlayer_Send_Stats2(index);
    modPlayer_Send_Skills(index);
  });
}

// Without USESTARTPLACE, or when no place has a nonzero X, the stored spot is kept. Only x and y
// are copied, so ResZpos stays.
void modPlayer_Get_Resurrect_Spot(std::int16_t index) {
  Guard("modPlayer_Get_Resurrect_Spot", [&] {
    if (Settings.USESTARTPLACE == 0) return;
    bool any = false;
    for (int i = 1; i <= 4; ++i) any = any || Settings.StartPlaces.at(i).X != 0;
    // With no start place set the draw could never end; the stored spot stands.
    if (!any) return;
    const StartPlace place = modPlayer_Draw_Start_Place();
    PlayerRecord& p = PlayerAt(index);
    p.ResXpos = place.X;
    p.ResYpos = place.Y;
  });
}

void modPlayer_Outlaw_Death(std::int16_t victim, std::int16_t killer) {
  Guard("modPlayer_Outlaw_Death", [&] {
    PlayerRecord& v = PlayerAt(victim);
    if (v.Outlaw == 0) return;
    const PlayerRecord& k = PlayerAt(killer);
    // A killer with no connection whose monster definition has Type 0 leaves the mark on. A
    // connected killer, or a monster of any other type, ends it.
    if (k.ConnectionIndex == NoConnection && MonsterDefs.at(k.MonsterNo).Type == 0) return;
    v.Outlaw = 0;
    // OutlawDied marks the next resurrection as one that goes to a jail.
    v.OutlawDied = -1;
    Send_V_Text(v.ConnectionIndex, "You are no longer an outlaw.", 14, 0);
  });
}

void modPlayer_Outlaw_Resurrect(std::int16_t index, std::int16_t& x, std::int16_t& y, std::int16_t& z) {
  Guard("modPlayer_Outlaw_Resurrect", [&] {
    PlayerRecord& p = PlayerAt(index);
    if (p.OutlawDied == 0) return;
    // The note is spent before the search, so a failed search does not send him to a jail on a
    // later death.
    p.OutlawDied = 0;
    std::int16_t jx = p.Xpos, jy = p.Ypos, jz = p.Zpos;
    // The search starts from the place of death. On failure, x, y and z stay at the spot the
    // caller chose.
    if (!modGuild_Find_Nearest_Jail(index, jx, jy, jz)) return;
    x = jx;
    y = jy;
    z = jz;
    // The remembered position is set to the jail as well as the resurrection spot.
    p.ResXpos = p.MemXpos = jx;
    p.ResYpos = p.MemYpos = jy;
    p.ResZpos = p.MemZpos = jz;
  });
}
