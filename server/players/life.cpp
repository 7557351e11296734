/*
 * Takes life from a slot, then books and tells the death that follows. modPlayer_Reduce_Life
 * returns early for spared slots and the already dead, and subtracts with a range check. Only on
 * the step from above 0 to 0 does it zero stamina and mana, clear DeathAnnounced, call
 * modPlayer_Death and send the stats, then announce if asked, with the resurrection due at 0.1.
 * modPlayer_Announce_Death sets DeathAnnounced before telling, so it and the upkeep's
 * modPlayer_Death_Test each tell a death only once.
 */
#include "players/life.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/settings/settings.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "guilds/jails_factions.h"
#include "guilds/land_tests.h"
#include "items/death_drops.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/vitae.h"
#include "players/timed_bonuses.h"

namespace {

// Vitae never drops below this after a penalty; for example, 0.12 - 0.05 gives 0.07, which is
// raised to 0.1.
constexpr float kVitaeFloor = 0.1f;

// Gods and administrators are always spared. Traders and mules are spared only while TRADERDEATH
// is 0, and only when their definition number is above 0, so a MonsterNo of 0 never matches an
// unset definition.
bool Spared(const PlayerRecord& p) {
  if (p.GodMode != 0 || p.Admin != 0) return true;
  if (Settings.TRADERDEATH != 0) return false;
  return (TraderDefNo > 0 && p.MonsterNo == TraderDefNo) || (MuleDefNo > 0 && p.MonsterNo == MuleDefNo);
}

}  // namespace

std::int16_t modPlayer_Reduce_Life(std::int16_t index, std::int16_t amount, std::int16_t announce,
                                   std::int16_t killer) {
  try {
    PlayerRecord& p = PlayerAt(index);
    if (Spared(p) || p.Life <= 0) return 0;
    // A result past the 16-bit range ends in the catch below, which logs the error and returns 0
    // with Life unchanged.
    p.Life = Sub16(p.Life, amount);
    if (p.Life > 0) return 0;
    p.Life = 0;
    p.Stamina = 0;
    p.Mana = 0;
    // Cleared at each new death so that this death can be announced once, even if an earlier death
    // set the flag.
    p.DeathAnnounced = 0;
    modPlayer_Death(index, killer);
    modPlayer_Send_Stats(index);
    if (announce != 0) modPlayer_Announce_Death(index, 0.1);
    return -1;
  } catch (...) {
    LogErrorLine("Error: modPlayer_Reduce_Life, err no:" + std::to_string(CurrentErrorNumber()) +
                 ", err lbl:" + CurrentErrorDescription());
    return 0;
  }
}

void modPlayer_Death(std::int16_t index, std::int16_t killer) {
  Guard("modPlayer_Death", [&] {
    PlayerRecord& p = PlayerAt(index);
    p.Deaths = Add32(p.Deaths, 1);
    if (Settings.PLAYERLIVES > 0) {
      p.LivesUsed = Add16(p.LivesUsed, 1);
      Send_Text(p.ConnectionIndex,
                "You have " + std::to_string(Settings.PLAYERLIVES - p.LivesUsed) + " lives left!", 12);
    }
    modPlayer_Clear_Bonuses(index);
    if (p.WarID == 0) {
      const bool ctf = modMisc_Is_Land_CTF(p.Xpos, p.Ypos);
      // No penalty applies on faction land, on capture-the-flag land, or for a killing by another
      // slot under NOPKPENALTY. Capture-the-flag land still forces the item drop.
      const bool spared = modMisc_Is_Faction_Land(index) || ctf || (killer != 0 && Settings.NOPKPENALTY != 0);
      if (spared) {
        if (ctf) modItem_Force_Item_Drop(index);
      } else {
        p.Vitae = p.Vitae - Settings.VITAEPENALTY;
        if (p.Vitae < kVitaeFloor) p.Vitae = kVitaeFloor;
        modPlayer_Calc_Vitae(index);
        modItem_Force_Item_Drop(index);
        modItem_Player_Death_Drop(index);
      }
    }
    const double now = GetTime();
    p.DeathProtectTime = now + 60;
    p.ConquestTime = now + 20;
    Send_Text(p.ConnectionIndex, "You died at " + std::to_string(p.Xpos) + "," + std::to_string(p.Ypos), 6);
  });
}

void modPlayer_Announce_Death(std::int16_t index, double dueTime) {
  Guard("modPlayer_Announce_Death", [&] {
    PlayerRecord& p = PlayerAt(index);
    if (p.DeathAnnounced != 0) return;
    // Marked first: whatever fails below, the death is not told a second time.
    p.DeathAnnounced = -1;
    if (p.ConnectionIndex != NoConnection) {
      Send_Text(p.ConnectionIndex, "You are dead.", 3);
      modMisc_Send_Global_Message(p.Name.Trimmed() + " has died.", 6);
    }
    modEvent_Add_Event(Resurrect, dueTime, p.ConnectionIndex, index, 0, 0, 0, 0);
  });
}

void modPlayer_Death_Test(std::int16_t index) {
  Guard("modPlayer_Death_Test", [&] {
    PlayerRecord& p = PlayerAt(index);
    if (p.Life > 0) return;
    p.Life = 0;
    modPlayer_Announce_Death(index, 0.5);
  });
}
