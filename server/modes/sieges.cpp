/*
 * Runs the ten in-memory siege slots. modWar_Start fills the first free slot in one of two ways:
 * for a character, where the owner is his UUID and he gets WarID and WarSlot, or for an automatic
 * owner code, -1..-4 for the schedule slots or -10 when forced, which brings timers and a level
 * range. Each modWar_Process pass first starts any schedule slot whose hour has come. It then
 * calls Drive on every automatic slot, which counts minutes, spawns waves while the field is
 * empty, adds a final spawn and at last calls modWar_Stop. modWar_Stop tells and unmarks every
 * character that carries the siege's ID, settles the members through Siege_Member_Left and blanks
 * the slot. The schedule hours, started marks, level ranges, rotation counter and siege number
 * counter all live in WorldState.
 */
#include "modes/sieges.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "commands/global_message.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/misc/misc_parse.h"
#include "core/transport/send.h"
#include "moderation/online_characters.h"
#include "modes/siege_monsters.h"
#include "monsters/monster_record.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/returned_gold.h"
#include "players/store/player_store.h"
#include "world/world_state.h"

// A slot with ID 0 is free. Every search below finds a slot either by ID or by Owner.
CheckedTable<SiegeRecord> Sieges(1, kSiegeSlots);

namespace {

// This is the highest value the counter keeps. As soon as NextSiegeID passes it, the counter drops
// back to 0, so siege 100000 is followed by 100001 and then by 1.
constexpr std::int32_t kLastSiegeNumber = 100000;

// The commands receive connection indexes, but the records are kept by character slot. This maps
// one to the other.
std::int16_t Caller(std::int16_t index) { return ClientAt(index).PlayerIndex; }

// A positive hour is a fixed starting hour. On slot 1, -100 switches on the rotating schedule. Any
// n outside 1..3 gets slot 4's field, so callers must keep n within 1..4.
std::int16_t& Schedule_Hour(int n) {
  switch (n) {
    case 1: return WorldState.WarTime1;
    case 2: return WorldState.WarTime2;
    case 3: return WorldState.WarTime3;
    default: return WorldState.WarTime4;
  }
}
// The mark is -1 once slot n's siege has started and 0 while it may start. Drive sets it back to 0
// when that siege ends.
std::int16_t& Started_Mark(int n) {
  switch (n) {
    case 1: return WorldState.WarStarted1;
    case 2: return WorldState.WarStarted2;
    case 3: return WorldState.WarStarted3;
    default: return WorldState.WarStarted4;
  }
}
// This range is copied into an automatic siege when it starts. The level command stores
// kNoLevelLimit as the maximum when no upper bound is given.
std::int16_t& Level_Min(int n) {
  switch (n) {
    case 1: return WorldState.WarLevelMin1;
    case 2: return WorldState.WarLevelMin2;
    case 3: return WorldState.WarLevelMin3;
    default: return WorldState.WarLevelMin4;
  }
}
std::int16_t& Level_Max(int n) {
  switch (n) {
    case 1: return WorldState.WarLevelMax1;
    case 2: return WorldState.WarLevelMax2;
    case 3: return WorldState.WarLevelMax3;
    default: return WorldState.WarLevelMax4;
  }
}

// The rotating slot's range: a draw of 0..100 in four bands, the gaps
// between the bands falling to the widest range.
void Draw_Rotating_Range(SiegeRecord& s) {
  // The draw is multiplied by 100 and kept as a float, so fractions can fall between the bands. A
  // draw of 0.255 gives 25.5, which is above 25 and below 26, so it takes the last branch (10 to
  // kNoLevelLimit). Any value above 75 also takes that branch.
  const float r = static_cast<float>(platform::Rnd() * 100.0);
  if (r >= 0 && r <= 25) {
    s.MinLevel = 10;
    s.MaxLevel = 20;
  } else if (r >= 26 && r <= 50) {
    s.MinLevel = 20;
    s.MaxLevel = 40;
  } else if (r >= 51 && r <= 75) {
    s.MinLevel = 30;
    s.MaxLevel = kNoLevelLimit;
  } else {
    s.MinLevel = 10;
    s.MaxLevel = kNoLevelLimit;
  }
}

// Code -1 draws a rotating range only while WarTime1 is -100. Otherwise the codes -1..-4 copy
// their own slot's range, e.g. -2 reads WarLevelMin2 and WarLevelMax2. Any other code, such as the
// forced -10, gets 0 to 0, and the announcement prints exactly that.
void Set_Auto_Range(SiegeRecord& s, std::int32_t code) {
  if (code == -1 && WorldState.WarTime1 == -100) {
    Draw_Rotating_Range(s);
  } else if (code >= -4 && code <= -1) {
    s.MinLevel = Level_Min(-code);
    s.MaxLevel = Level_Max(-code);
  } else {
    s.MinLevel = 0;
    s.MaxLevel = 0;
  }
}

// The mark is set even when modWar_Start found no room and only logged. A full table therefore
// keeps this slot from trying again every pass until the mark is cleared.
void Start_Scheduled(int n) {
  modWar_Start(static_cast<std::int16_t>(-n));
  Started_Mark(n) = -1;
}

void Drive(int slot) {
  SiegeRecord& s = Sieges.at(slot);
  // The minute is counted off first, so the pass that starts a siege already leaves 59 of its 60
  // minutes. Below 0 the count goes on as overtime.
  s.MinutesLeft = Sub16(s.MinutesLeft, 1);
  // While any monster of this owner code is alive, both the wave timer and the end are held back.
  // From -30 minutes on, each pass calls modWar_Remove_Monsters, which the tests see take one
  // monster per pass.
  if (Siege_Monsters_Alive(s) > 0) {
    if (s.MinutesLeft <= -30) modWar_Remove_Monsters(static_cast<std::int16_t>(slot));
    return;
  }
  // The automatic owner codes (-1..-4 and -10) fit in 16 bits.
  const auto code = static_cast<std::int16_t>(s.Owner);
  if (s.MinutesLeft > 0) {
    // After a wave has been cleared the timer is at 0. It is re-armed to 1 and nothing spawns this
    // pass, so the next wave comes on the second empty pass. A fresh siege's timer of 6 brings its
    // first wave on the sixth pass.
    if (s.WaveTimer < 1) {
      s.WaveTimer = 1;
      return;
    }
    --s.WaveTimer;
    if (s.WaveTimer != 0) return;
    // A wave is two spawn calls with the same arguments, followed by the stalkers.
    modWar_Spawn_Monsters(static_cast<std::int16_t>(slot), code, 25, 2);
    modWar_Spawn_Monsters(static_cast<std::int16_t>(slot), code, 25, 2);
    modWar_Spawn_Stalkers(static_cast<std::int16_t>(slot));
    return;
  }
  // Time is up and the field is empty. The first such pass adds the final spawn and marks it. The
  // siege ends only on a later empty pass, so it runs for as long as that final spawn lives.
  if (s.FinalSpawned == 0) {
    s.FinalSpawned = -1;
    modWar_Add_Final_Spawn(static_cast<std::int16_t>(slot));
    return;
  }
  // Clearing the schedule mark lets that slot start again at its next hour. The forced code -10
  // has no mark to clear.
  if (code >= -4 && code <= -1) Started_Mark(-code) = 0;
  modWar_Stop(code);
}

}  // namespace

// At most 100 character slots are scanned, or fewer when the Player table is smaller.
int Siege_Last_Slot() { return Player.Upper() < 100 ? Player.Upper() : 100; }

// Positive UUID owners are left out, so the pass never drives an owned siege.
bool Siege_Is_Automatic(std::int32_t owner) { return (owner >= -4 && owner <= -1) || owner == kForcedSiegeOwner; }

SiegeRecord* Siege_At(std::int32_t slot) {
  if (slot < 1 || slot > kSiegeSlots) return nullptr;
  return &Sieges.at(slot);
}

// The loop starts at the table's lower bound but skips any index below 1. Monsters are matched by
// owner code, not by siege ID.
int Siege_Monsters_Alive(const SiegeRecord& siege) {
  int alive = 0;
  for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) {
    if (m < 1) continue;
    const MonsterRecord& r = Monsters.at(m);
    if (r.Active != 0 && r.SiegeIndex == siege.Owner) ++alive;
  }
  return alive;
}

void modWar_Init() { Sieges.Redim(kSiegeSlots, false); }

void modWar_Start(std::int16_t index) {
  Guard("modWar_Start", [&] {
    // An index of 1 or more is a connection. Zero and below take the automatic branch and are used
    // as the owner code.
    const bool owned = index >= 1;
    std::int16_t caller = 0;
    if (owned) {
      caller = Caller(index);
      if (PlayerAt(caller).WarID != 0) {
        Send_V_Text(index, "Cannot start, you are currently in a war.", 6, 0);
        return;
      }
    }
    int slot = 0;
    // The first free slot wins, so slots fill from 1 upward. That is why two sieges of the same
    // hour land in slots 1 and 2.
    for (int s = 1; s <= kSiegeSlots && slot == 0; ++s) {
      if (Sieges.at(s).ID == 0) slot = s;
    }
    if (slot == 0) {
      if (owned) {
        Send_V_Text(index, "Sorry, no more wars can be started at this time.", 6, 0);
      } else {
        Add_Log("Cannot start auto-war: no room");
      }
      return;
    }
    SiegeRecord& s = Sieges.at(slot);
    // Wipes whatever an earlier siege left in the slot, members and used-kind entries included.
    s = SiegeRecord{};
    // The counter is bumped, copied, and only then wrapped. From 100000 the siege gets 100001 and
    // the counter becomes 0, so the next siege gets 1.
    WorldState.NextSiegeID = Add32(WorldState.NextSiegeID, 1);
    s.ID = WorldState.NextSiegeID;
    if (WorldState.NextSiegeID > kLastSiegeNumber) WorldState.NextSiegeID = 0;
    // An owned siege gets no timers and no range, and it stays as it is until its owner stops it.
    if (owned) {
      PlayerRecord& p = PlayerAt(caller);
      p.WarID = s.ID;
      p.WarSlot = static_cast<std::int16_t>(slot);
      s.Owner = p.UUID;
      s.OwnerIndex = caller;
      s.Cost = 1000;
      modMisc_Send_Global_Message("A seige has been started by " + p.Name.Trimmed() + " with a join fee of " +
                                      std::to_string(s.Cost) + " gold",
                                  14);
      return;
    }
    // The owner code is also what this siege's monsters carry in SiegeIndex.
    s.Owner = index;
    s.OwnerIndex = kAutoSiegeOwnerIndex;
    s.Cost = 500;
    s.ResX = WorldState.WarResX;
    s.ResY = WorldState.WarResY;
    s.ResZ = WorldState.WarResZ;
    // The first wave comes on the sixth pass, and after 60 passes the time is up.
    s.WaveTimer = 6;
    s.MinutesLeft = 60;
    // The range must be set before the announcement, because the announcement prints it.
    Set_Auto_Range(s, index);
    modMisc_Send_Global_Message(
        "An automatic seige has been started by the system with a join fee of " + std::to_string(s.Cost) +
            " gold. Type /warjoin to join. The gold will be deducted and you will be automatically warped. The "
            "player level range allowed in is " +
            std::to_string(s.MinLevel) + " to " + std::to_string(s.MaxLevel),
        14);
  });
}

void modWar_Stop(std::int16_t index) {
  Guard("modWar_Stop", [&] {
    const bool owned = index >= 1;
    std::int16_t caller = 0;
    int slot = 0;
    if (owned) {
      caller = Caller(index);
      const PlayerRecord& p = PlayerAt(caller);
      if (p.WarID == 0) {
        Send_V_Text(index, "You have no war to stop.", 6, 0);
        return;
      }
      // The slot is found by ID. The owner check compares the slot's Owner with the caller's UUID,
      // so a member who only carries the ID is refused.
      for (int s = 1; s <= kSiegeSlots && slot == 0; ++s) {
        if (Sieges.at(s).ID == p.WarID) slot = s;
      }
      if (slot != 0 && Sieges.at(slot).Owner != p.UUID) {
        Send_V_Text(index, "You do not own this war.", 6, 0);
        return;
      }
    } else {
      // With two forced sieges (both -10), the one in the lower slot is stopped.
      for (int s = 1; s <= kSiegeSlots && slot == 0; ++s) {
        if (Sieges.at(s).Owner == index) slot = s;
      }
    }
    if (slot == 0) {
      if (!owned) {
        Add_Log("Warning: auto-war stop but not found.");
        return;
      }
      // Read before the loop, because the loop also clears the caller's own WarID.
      const std::int32_t number = PlayerAt(caller).WarID;
      for (int k = 1; k <= Siege_Last_Slot(); ++k) {
        PlayerRecord& q = Player.at(k);
        if (q.InUse != 0 && q.WarID == number) q.WarID = 0;
      }
      Send_V_Text(index, "War not found to stop, but you have been reset", 6, 0);
      return;
    }
    SiegeRecord& s = Sieges.at(slot);
    // Taken now, before the slot is blanked at the end.
    const std::string total = std::to_string(s.MonstersSpawned);
    // The owner carries the ID too, so he also gets this message. WarSlot is left as it is here.
    for (int k = 1; k <= Siege_Last_Slot(); ++k) {
      PlayerRecord& q = Player.at(k);
      if (q.InUse == 0 || q.WarID != s.ID) continue;
      q.WarID = 0;
      Send_V_Text(q.ConnectionIndex, "The seige you are in has ended. Total monsters:" + total, 14, 0);
    }
    // The siege ran its course: no member's fee comes back, online or not.
    for (int i = 0; i < kSiegeEntries; ++i) {
      // This runs after the marks are cleared and before the slot is blanked. s.ID therefore still
      // names the siege that Siege_Member_Left checks stored records against.
      if (s.MemberUUID[i] > 0) Siege_Member_Left(s.MemberUUID[i], s.ID);
    }
    // The owner already got the member message in the loop, so he receives two texts. Only he has
    // his WarSlot cleared.
    if (owned) {
      PlayerRecord& p = PlayerAt(caller);
      p.WarID = 0;
      p.WarSlot = 0;
      Send_V_Text(index, "Your seige has ended. Total monsters:" + total, 14, 0);
    }
    s = SiegeRecord{};
  });
}

void Siege_Member_Left(std::int32_t uuid, std::int32_t siegeID) {
  Guard("Siege_Member_Left", [&] {
    // For an online member only the fee is dropped; modWar_Stop has already cleared his live
    // marks.
    if (const std::int16_t slot = Online_Slot_Of(uuid)) {
      Drop_Siege_Fee(PlayerAt(slot));
      return;
    }
    PlayerRecord stored;
    // Nothing is written when the record cannot be read, belongs to another UUID, or names another
    // siege. A member who has moved on to a later siege keeps his marks.
    if (!modPlayer_Get_Record(uuid, stored) || stored.UUID != uuid || stored.WarID != siegeID) return;
    stored.WarID = 0;
    stored.WarSlot = 0;
    Drop_Siege_Fee(stored);
    modPlayer_Put_Record(uuid, stored);
  });
}

// Blanks every used slot without sending messages or settling members. Marks and fees stay in the
// characters' records.
void modWar_End_At_Stop() {
  Guard("modWar_End_At_Stop", [] {
    int ended = 0;
    for (int slot = 1; slot <= kSiegeSlots; ++slot) {
      if (Sieges.at(slot).ID == 0) continue;
      Sieges.at(slot) = SiegeRecord{};
      ++ended;
    }
    if (ended > 0) {
      Add_Log("Sieges ended by the server's stop: " + std::to_string(ended) +
              "; their members get their fees back at their next entry");
    }
  });
}

// The rotation hits when the clock hour equals the counter or the counter plus 12. A counter of 5
// hits at 5 and at 17 and becomes 6. A counter of 12 hits at 12 and becomes 13, which wraps to 0;
// at hour 0 it does not hit, since 12 + 12 = 24 is no hour.
bool modWar_Hour_Check() {
  const int hour = platform::Clock().LocalNow().Hour;
  const std::int16_t counter = WorldState.SiegeHourCounter;
  if (hour != counter && hour != counter + 12) return false;
  WorldState.SiegeHourCounter = Add16(counter, 1);
  if (WorldState.SiegeHourCounter > 12) WorldState.SiegeHourCounter = 0;
  return true;
}

void modWar_Process() {
  Guard("modWar_Process", [] {
    // Hours of 0 or below, -100 included, are skipped here. The start window is the first five
    // minutes of the hour, and the started mark stops later passes inside that window from
    // starting the slot again.
    for (int n = 1; n <= 4; ++n) {
      const std::int16_t h = Schedule_Hour(n);
      if (h <= 0 || Started_Mark(n) != 0) continue;
      const LocalDateTime now = platform::Clock().LocalNow();
      if (now.Hour == h && now.Minute < 5) Start_Scheduled(n);
    }
    // The hour check is placed last so that its counter moves only when slot 1 is rotating, not
    // yet started and inside the first five minutes.
    if (WorldState.WarTime1 == -100 && WorldState.WarStarted1 == 0 && platform::Clock().LocalNow().Minute < 5 &&
        modWar_Hour_Check()) {
      Start_Scheduled(1);
    }
    // Driving comes after the starts, so a siege started in this pass is also driven in it.
    for (int slot = 1; slot <= kSiegeSlots; ++slot) {
      if (Siege_Is_Automatic(Sieges.at(slot).Owner)) Drive(slot);
    }
  });
}

void modWar_Set_Time(std::int16_t index, const std::string& text) {
  // "/WARTIME" alone is exactly 8 characters long and lists the four hours.
  if (text.size() == 8) {
    Send_V_Text(index,
                "War times: " + std::to_string(WorldState.WarTime1) + ", " + std::to_string(WorldState.WarTime2) +
                    ", " + std::to_string(WorldState.WarTime3) + " and " + std::to_string(WorldState.WarTime4),
                14, 0);
    return;
  }
  std::int16_t n = 0;
  std::int16_t h = 0;
  try {
    // The slot digit is at index 8 and the hour starts at index 10, so "/WARTIME1 7" gives n 1 and
    // h 7. A missing or non-numeric part throws, which sends the usage text and logs the error;
    // "/WARTIME1" with no hour is one such case.
    n = CInt16(ParseNumber(text.size() >= 9 ? text.substr(8, 1) : std::string()));
    h = CInt16(ParseNumber(text.size() > 10 ? text.substr(10) : std::string()));
  } catch (...) {
    Send_V_Text(index, "Usage: /wartime# <24hour>", 6, 0);
    LogErrorLine("Error_modWar_Set_Time : " + CurrentErrorDescription());
    return;
  }
  if (n < 1 || n > 4) {
    Send_V_Text(index, "# must be 1 - 4", 6, 0);
    return;
  }
  // Accepted values are 0..24 and -100. Setting 0 stops a fixed slot from starting, since the pass
  // skips hours at or below 0.
  if ((h < 0 || h > 24) && h != -100) {
    Send_V_Text(index, "Hour must be > 0 and < 24 or -100", 6, 0);
    return;
  }
  Schedule_Hour(n) = h;
  Send_V_Text(index, "War schedule " + std::to_string(n) + " set to hour " + std::to_string(h), 14, 0);
}

void modWar_Set_Level(std::int16_t index, const std::string& text) {
  // "/WARLEVEL" alone is exactly 9 characters long and lists the four ranges.
  if (text.size() == 9) {
    std::string list = "War levels: ";
    for (int n = 1; n <= 4; ++n) {
      list += std::to_string(n) + "(" + std::to_string(Level_Min(n)) + " - " + std::to_string(Level_Max(n)) + ")";
      if (n < 4) list += ", ";
    }
    Send_V_Text(index, list, 14, 0);
    return;
  }
  std::int16_t n = 0;
  std::int16_t min = 0;
  std::int16_t max = kNoLevelLimit;
  try {
    // The digit is at index 9, and the text from index 11 on is split at commas. "/WARLEVEL2 15,
    // 40" gives n 2, min 15 and max 40. Without a second part, max stays kNoLevelLimit.
    n = CInt16(ParseNumber(text.size() >= 10 ? text.substr(9, 1) : std::string()));
    const std::string rest = text.size() > 11 ? text.substr(11) : std::string();
    min = CInt16(ParseNumber(modMisc_Parse(rest, 1, ',', 0)));
    const std::string second = modMisc_Parse(rest, 2, ',', 0);
    if (!second.empty()) max = CInt16(ParseNumber(second));
  } catch (...) {
    LogErrorLine("Error_modWar_Set_Level : " + CurrentErrorDescription());
    Send_V_Text(index, "Usage: /warlevel# <min>[, <max>]", 6, 0);
    return;
  }
  // A maximum below the minimum is dropped to no limit, so "15,10" stores 15 to 32000.
  if (max < min) max = kNoLevelLimit;
  if (n < 1 || n > 4) {
    Send_V_Text(index, "# must be 1 - 4", 6, 0);
    return;
  }
  if (min < 1) {
    Send_V_Text(index, "MinLevel must be > 0", 6, 0);
    return;
  }
  Level_Min(n) = min;
  Level_Max(n) = max;
  Send_V_Text(index,
              "War min/max level " + std::to_string(n) + " set to (" + std::to_string(min) + " - " +
                  std::to_string(max) + ")",
              14, 0);
}

void modWar_Force_Auto_War(std::int16_t index, const std::string& text) {
  (void)index;
  Guard("modWar_Force_Auto_War", [&] {
    std::int16_t minutes = 60;
    // The number is read from index 9. "/AUTOWAR" alone keeps 60 minutes. With "/AUTOWAR " or
    // "/AUTOWAR x" the parse throws before modWar_Start is reached, so no siege starts.
    if (text.size() >= 9) minutes = CInt16(ParseNumber(text.substr(9)));
    modWar_Start(static_cast<std::int16_t>(kForcedSiegeOwner));
    // The settings go to the first slot with owner -10. That is the new siege only when no older
    // forced siege sits in a lower slot. A WaveTimer of 1 brings the first wave on the next pass.
    for (int s = 1; s <= kSiegeSlots; ++s) {
      SiegeRecord& r = Sieges.at(s);
      if (r.Owner != kForcedSiegeOwner) continue;
      r.MinutesLeft = minutes;
      r.WaveTimer = 1;
      break;
    }
  });
}
