/*
 * Binds a record to a slot of the Player table. modPlayer_World_Add_Player finds or makes a free
 * slot, blanks it and hands it to Fill through a guard. Fill copies the record and resets the
 * stay's clocks and transient state. It then runs the rights steps of entry_rights.cpp in order,
 * computes derived values, and finishes with the equipment, siege, guild and placement checks.
 * Characters (any connection but NoConnection) also get account flags, network identity and
 * administrator rights, which monsters skip. Stage numbers follow the search, so an error's log
 * line tells where it stopped.
 */
#include "accounts/entering/slot_binding.h"

#include <cmath>
#include <string>

#include "accounts/entering/entry_checks.h"
#include "accounts/entering/entry_rights.h"
#include "base/dates.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "core/transport/socket_port.h"
#include "items/carried_items.h"
#include "npcs/tames.h"
#include "platform/clock.h"
#include "players/effective_values.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_view.h"
#include "players/skills/skill_values.h"
#include "players/store/player_directory.h"
#include "world/world_state.h"

namespace {

void Reset_Clocks(PlayerRecord& p) {
  const double now = GetTime();
  p.LastMoveTime = now;
  p.LastActionTime = now;
  p.LastPostTime = now;
  p.EnterDate = platform::Now_Serial();
  PlayerDirectory.at(p.UUID).LastOnline = p.EnterDate;
  p.EnterTime = now;
  p.LastTextTime = now;
  p.MoveCount = 0;
  p.LastCastTime = 0;
  p.MobEffect = 0;
  // Protection left over from the last stay survives only if more than 0 and at most 60 seconds
  // remain; otherwise it restarts. With a DEATHPROTECTIONTIME of 5, a stored now+30 stays, while
  // now+100 and now-10 both become now+5.
  const double remaining = static_cast<float>(p.DeathProtectTime - now);
  if (remaining <= 0 || remaining > 60) p.DeathProtectTime = now + Settings.DEATHPROTECTIONTIME;
  p.NextScanTime = 0;
  p.NextStealthTime = 0;
  p.LastUseTime = 0;
  p.LastSpellDeleteTime = now + 60;
}

// Readings of the seconds clock that no step sets: the clock began again
// with this process, so what they held means nothing now.
void Clear_Old_Clock_Readings(PlayerRecord& p) {
  p.LastGlobalTime = 0;
  p.LastFactionTime = 0;
  p.ConquestTime = 0;
}

void Network_Identity(std::int16_t slot, std::int16_t connection) {
  PlayerRecord& p = PlayerAt(slot);
  const ClientRecord& c = ClientAt(connection);
  p.IP.Assign(Winsock1().RemoteHostIP(connection));
  DirectoryEntry& entry = PlayerDirectory.at(p.UUID);
  entry.CpuId = c.CpuId;
  entry.MacAddress = c.MacAddress;
  p.CpuId = c.CpuId;
  p.MacAddress = c.MacAddress;
}

void Fill(std::int16_t Slot, std::int16_t ConnectionIndex, const PlayerRecord& Record) {
  const bool character = ConnectionIndex != NoConnection;
  PlayerRecord& p = PlayerAt(Slot);
  // The whole record is copied first. Every later step overwrites fields of this copy, so whatever
  // the record stored for them does not survive.
  p = Record;
  p.InUse = -1;
  p.ConnectionIndex = ConnectionIndex;
  p.InWorld = 0;
  p.ViewOffset = 5;
  p.LastAttackTime = 0;
  p.AdminMarks = 0;
  p.UsageTimeout = 0;
  if (character) Reset_Clocks(p);
  if (!character) {
    // Monsters carry no directory entry; their clocks start here all the same.
    const double now = GetTime();
    p.LastMoveTime = p.LastActionTime = p.LastPostTime = p.EnterTime = p.LastTextTime = now;
    p.EnterDate = platform::Now_Serial();
    p.MoveCount = 0;
    p.LastCastTime = 0;
    p.MobEffect = 0;
    p.DeathProtectTime = now + Settings.DEATHPROTECTIONTIME;
    p.NextScanTime = p.NextStealthTime = p.LastUseTime = 0;
    p.LastSpellDeleteTime = now + 60;
  }
  if (modPlayer_Get_Vhours_Last_Onlnine(Slot) > 1) p.LastGlobalTime = 0;
  Clear_Old_Clock_Readings(p);
  p.Target = 0;
  p.ChaseCounter = 0;
  p.NPCTrading = 0;
  p.LastTameTime = 0;
  p.LastLookTime = 0;
  p.Direction = 5;
  p.UseCount = 0;
  p.Suicide = 0;
  if (p.Poison < 0) p.Poison = 0;
  if (p.RestExit != 0) {
    p.RestExit = 0;
    // Admin here is still the value stored in the record, since the rights are reset further down.
    if (p.Admin == 0) modItem_Check_Rest_Gain(Slot);
  }
  p.LastOnlineYear = WorldState.Year;
  p.LastOnlineMonth = WorldState.Month;
  p.LastOnlineDay = WorldState.Day;
  p.LastOnlineHour = WorldState.Hour;
  p.TameGroup = modTame_Get_UUID(p.UUID);
  p.ShadowConnection = 0;
  p.ShadowedBy = 0;
  p.SurfaceTrail = -1;
  p.ItemTrail = 0;
  p.ElevationTrail = 32000;
  p.StreamTrail = 0;
  if (Settings.PLAYERACTIVATION == 0) p.Active = -1;
  p.TradeUUID = 0;
  p.TradeState = 0;
  for (auto& s : p.TradeSlot) s = 0;
  for (auto& q : p.TradeQty) q = 0;
  Entry_Perks_Base(Slot);
  if (character) Entry_Account_Flags(Slot, ConnectionIndex);
  // Kill experience is round-half-even of (Level/5 + 1) × Level × 10. Level 7 gives 2.4 × 7 × 10 =
  // 168, and level 10 gives 300.
  p.KillExp = CInt32(RoundHalfEven((p.Level / 5.0 + 1) * p.Level * 10));
  if (p.NextLevel <= 0) p.NextLevel = 1000;
  Entry_Force_PK(Slot);
  // Rights are wiped after the perks, account and PK steps and before Entry_Admin_Rights grants
  // them again. A monster, which skips that grant, ends with no administrator right.
  Entry_Rights_Reset(Slot);
  if (character) {
    Entry_Leave_Equalized(Slot);
    Network_Identity(Slot, ConnectionIndex);
    Entry_Admin_Rights(Slot);
  }
  for (auto& f : p.EnterFlags) f = 0;
  if (p.Admin == 0) {
    // Administrators keep their NextLevel. Anyone else has it lowered to the level's threshold
    // when above it, never raised, so the 1000 set above stays when the threshold is higher.
    const std::int32_t next = modPlayer_Calc_Level_XP(p.Level, Slot);
    if (p.NextLevel > next) p.NextLevel = next;
  }
  Entry_Deity(Slot);
  // Carrying capacity is 40 per point of effective strength. Strength 25 gives 1000, and a burden
  // of 1001 on a non-administrator sets BurdenChanged.
  p.MaxBurden = static_cast<std::int32_t>(modPlayer_Attrib_Value(Slot, AttribStrength)) * 40;
  p.BurdenChanged = (p.Burden > p.MaxBurden && p.Admin == 0) ? -1 : 0;
  if (p.Level <= Settings.PKPROTECTIONLEVEL) {
    if (p.Food < 250) p.Food = 250;
    if (p.Water < 250) p.Water = 250;
    p.PKWait = 0;
  }
  if (p.SkillBonusTime == 0 && p.SkillBonus != 0) p.SkillBonus = 0;
  if (p.SkillPenaltyTime == 0 && p.SkillPenalty != 0) p.SkillPenalty = 0;
  if (p.Ice > 50) p.Ice = 50;
  for (std::uint8_t* image : {&p.HeadImage, &p.ArmsImage, &p.ChestImage, &p.LegsImage}) {
    if (*image == 0) *image = 1;
  }
  Entry_Equipment(Slot);
  // Light is worked out only after Entry_Equipment, so it reflects the items that check leaves.
  p.Light = modItem_Player_Light(Slot);
  modPlayer_View_Change(Slot);
  modPlayer_Adjust_Skill(Slot);
  Entry_Siege(Slot);
  Entry_Guild(Slot);
  Entry_Placement(Slot);
}

void Log_Add_Player_Error(const std::string& description, int number, int stage) {
  LogErrorLine("Error: modPlayer_World_Add_Player : " + description + " : " + std::to_string(number) +
               " : stage=" + std::to_string(stage));
}

}  // namespace

void modPlayer_World_Add_Player_DoIt(std::int16_t Slot, std::int16_t ConnectionIndex, const PlayerRecord& Record) {
  Guard("modPlayer_World_Add_Player_DoIt", [&] { Fill(Slot, ConnectionIndex, Record); });
}

std::int16_t modPlayer_World_Add_Player(std::int16_t ConnectionIndex, const PlayerRecord& Record) {
  int stage = 1;
  try {
    // The record may be a slot of this table: growth must not move it under us.
    const PlayerRecord record = Record;
    // Slots 1 to 99 are left to characters; a character may still take any free slot.
    const int first = ConnectionIndex == NoConnection ? 100 : 1;
    stage = 11;
    const int upper = Player.Upper();
    // Slot numbers must fit in int16, hence the overflow checks before and after growing.
    if (upper > 32767) RaiseError(ErrorKind::Overflow);
    for (int s = first; s <= upper; ++s) {
      if (Player.at(s).InUse != 0) continue;
      Player.at(s) = BlankPlayer;
      // DoIt catches its own errors, so the slot is returned as taken even if filling it failed.
      modPlayer_World_Add_Player_DoIt(static_cast<std::int16_t>(s), ConnectionIndex, record);
      return static_cast<std::int16_t>(s);
    }
    stage = 12;
    const int grown = upper + 50;
    if (grown > 32767) RaiseError(ErrorKind::Overflow);
    stage = 13;
    Player.Redim(grown, true);
    stage = 11;
    // With the table full, it grows by 50 and slot grown-10 is used. An Upper of 200 becomes 250
    // and slot 240 is given, while 201..239 stay free for later callers.
    const int slot = grown - 10;
    stage = 2;
    Player.at(slot) = BlankPlayer;
    stage = 3;
    modPlayer_World_Add_Player_DoIt(static_cast<std::int16_t>(slot), ConnectionIndex, record);
    stage = 4;
    return static_cast<std::int16_t>(slot);
  } catch (const RuntimeError& e) {
    Log_Add_Player_Error(e.what(), e.Number(), stage);
    // Any failure, overflow included, gives -1, with the stage reached in the log line.
    return -1;
  } catch (...) {
    Log_Add_Player_Error(CurrentErrorDescription(), static_cast<int>(ErrorKind::Other), stage);
    return -1;
  }
}
