/*
 * Handles the siege commands against the shared Sieges table and each player's WarID and WarSlot
 * marks. Each command runs inside Guard under its own name, maps the connection index to the
 * caller's Player slot and answers him with coloured text. A player's siege is the slot his
 * WarSlot names. Each siege keeps parallel arrays of member UUIDs and the Player slots they held
 * when added; because members away from the world keep their entry, Slot_Holds checks a stored
 * slot before it is used. Joining and adding take the siege's cost and record it with
 * Set_Siege_Fee, while quitting and removal clear the marks and drop that fee.
 */
#include "modes/siege_commands.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/chat/chat_guards.h"
#include "commands/global_message.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/gold.h"
#include "magic/warps.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "players/returned_gold.h"
#include "players/store/player_directory.h"
#include "world/world_state.h"

namespace {

// A report line is sent once it passes this many characters.
constexpr std::size_t kReportChunk = 200;

std::int16_t Caller(std::int16_t index) { return ClientAt(index).PlayerIndex; }

void Tell(std::int16_t index, const std::string& text, std::int32_t color) { Send_V_Text(index, text, color, 0); }

// The caller's siege; the marks name it. nullptr (with the refusal sent)
// when he is in none.
SiegeRecord* Callers_Siege(std::int16_t index, const PlayerRecord& p) {
  // WarID 0 means no siege. The refusal is sent here, so callers only need to return on nullptr.
  if (p.WarID == 0) {
    Tell(index, "You are not in a seige", 6);
    return nullptr;
  }
  SiegeRecord* s = Siege_At(p.WarSlot);
  // A set WarID whose WarSlot names no siege raises, and the command's Guard logs the error.
  if (s == nullptr) RaiseError(ErrorKind::SubscriptOutOfRange);
  return s;
}

std::string Directory_Name(std::int32_t uuid) {
  // A UUID outside the directory's range yields an empty name.
  if (uuid < PlayerDirectory.Lower() || uuid > PlayerDirectory.Upper()) return std::string();
  return PlayerDirectory.at(uuid).Name.Trimmed();
}

// True when the Player slot of a member entry still holds that member: a
// member who left the world keeps his entry, and his old slot may since hold
// somebody else.
bool Slot_Holds(std::int16_t slot, std::int32_t uuid) {
  if (slot < 1 || slot > Player.Upper()) return false;
  const PlayerRecord& q = Player.at(slot);
  return q.InUse != 0 && q.UUID == uuid;
}

// Averages the levels of every in-use, non-administrator player up to Siege_Last_Slot whose marks
// name this siege, rounding half to even. For example, levels 23 and 20 give 21.5, which becomes
// 22. When no player counts, the old average stands.
void Refresh_Average(SiegeRecord& s, int slot) {
  std::int32_t sum = 0;
  int counted = 0;
  for (int k = 1; k <= Siege_Last_Slot(); ++k) {
    const PlayerRecord& q = Player.at(k);
    if (q.InUse == 0 || q.WarSlot != slot || q.WarID != s.ID || q.Admin != 0) continue;
    sum += q.Level;
    ++counted;
  }
  if (counted > 0) s.AverageLevel = CInt16(RoundHalfEven(static_cast<double>(sum) / counted));
}

// Owner -1 uses the siege's own range when WarTime1 is -100 and the first schedule's range
// otherwise. Owners -2..-4 use their schedule's range, and any other owner admits every level.
// Both bounds are inclusive, so with 10..30 the levels 10 and 30 pass while 9 and 31 fail.
bool Level_Allowed(const SiegeRecord& s, std::int16_t level) {
  std::int16_t lo = 0, hi = 0;
  switch (s.Owner) {
    case -1:
      if (WorldState.WarTime1 == -100) {
        lo = s.MinLevel;
        hi = s.MaxLevel;
      } else {
        lo = WorldState.WarLevelMin1;
        hi = WorldState.WarLevelMax1;
      }
      break;
    case -2:
      lo = WorldState.WarLevelMin2;
      hi = WorldState.WarLevelMax2;
      break;
    case -3:
      lo = WorldState.WarLevelMin3;
      hi = WorldState.WarLevelMax3;
      break;
    case -4:
      lo = WorldState.WarLevelMin4;
      hi = WorldState.WarLevelMax4;
      break;
    default:
      return true;
  }
  return level >= lo && level <= hi;
}

// Returns the first entry whose UUID is 0, or -1 when every one of kSiegeEntries is taken.
int Free_Entry(const SiegeRecord& s) {
  for (int i = 0; i < kSiegeEntries; ++i) {
    if (s.MemberUUID[i] == 0) return i;
  }
  return -1;
}

}  // namespace

// The checks run in this order: activation, an existing siege, an automatic siege, the level
// (skipped for administrators), at least 30 minutes left, the fee, then a free entry. The first
// failure is the only answer, and nothing changes.
void modWar_Join(std::int16_t index) {
  Guard("modWar_Join", [&] {
    const std::int16_t me = Caller(index);
    PlayerRecord& p = PlayerAt(me);
    if (Settings.PLAYERACTIVATION != 0 && p.Active == 0) {
      Tell(index, "You must be active(off Dirar Ozivir) before joining a siege/war.", 6);
      return;
    }
    if (p.WarID != 0) {
      Tell(index, "You are already in a seige", 6);
      return;
    }
    int slot = 0;
    // Takes the lowest slot with a negative Owner; owned sieges, whose owner is positive, are
    // never joined this way.
    for (int s = 1; s <= kSiegeSlots && slot == 0; ++s) {
      if (Sieges.at(s).Owner < 0) slot = s;
    }
    if (slot == 0) {
      Tell(index, "Sorry, there are no auto-seiges in progress.", 6);
      return;
    }
    SiegeRecord& s = Sieges.at(slot);
    if (p.Admin == 0 && !Level_Allowed(s, p.Level)) {
      // The text quotes the siege's MinLevel..MaxLevel, even when Level_Allowed tested a
      // schedule's range.
      Tell(index,
           "Sorry, you must be level " + std::to_string(s.MinLevel) + " to " + std::to_string(s.MaxLevel) +
               " for this siege",
           6);
      return;
    }
    if (s.MinutesLeft < 30) {
      Tell(index, "Sorry, this seige is less than 30 minutes to go and is now closed to new players.", 6);
      return;
    }
    if (modPlayer_Total_Gold(me) < s.Cost) {
      // This refusal is addressed by the record's ConnectionIndex rather than by index.
      Tell(p.ConnectionIndex, "You lack " + std::to_string(s.Cost) + " gold to join an auto-seige", 6);
      return;
    }
    const int entry = Free_Entry(s);
    if (entry < 0) {
      Tell(index, "This war is full.", 6);
      return;
    }
    // The entry, marks, fee and count change only after every check has passed.
    s.MemberUUID[entry] = p.UUID;
    s.MemberIndex[entry] = me;
    p.WarID = s.ID;
    p.WarSlot = static_cast<std::int16_t>(slot);
    modPlayer_Reduce_Gold(me, s.Cost);
    // Kept in his record with the marks: a restart that ends the siege gives it back.
    Set_Siege_Fee(p, s.Cost);
    Tell(index, "You have been added to an auto-seige", 14);
    s.MemberCount = Add16(s.MemberCount, 1);
    // Runs after the marks are set, so the joiner counts in his own average.
    Refresh_Average(s, slot);
    std::int16_t x = WorldState.WarSpotX;
    std::int16_t y = WorldState.WarSpotY;
    modMagic_Do_Warp(me, x, y, WorldState.WarSpotZ, 0, -1, -1, 0);
  });
}

// Only the siege's owner gets an answer; other members get none. The text after the 8-character
// command is trimmed and uppercased and must name an online player other than the caller, one who
// can pay the cost and holds no entry yet. Unlike joining, there is no level or time check, and
// the count changes but the average does not.
void modWar_Add(std::int16_t index, const std::string& text) {
  Guard("modWar_Add", [&] {
    const std::int16_t me = Caller(index);
    const PlayerRecord& p = PlayerAt(me);
    SiegeRecord* siege = Callers_Siege(index, p);
    if (siege == nullptr || siege->Owner != p.UUID) return;
    SiegeRecord& s = *siege;
    // Text of exactly 8 characters leaves an empty name that finds nobody, while shorter text
    // raises.
    if (text.size() < 8) RaiseError(ErrorKind::InvalidArgument);
    const std::string name = UCaseAscii(TrimBlanks(text.substr(8)));
    int target = -1;
    for (int k = 0; k <= Siege_Last_Slot() && target < 0; ++k) {
      const PlayerRecord& q = Player.at(k);
      // The search runs from slot 0 up and keeps the first in-use match.
      if (q.InUse != 0 && UCaseAscii(q.Name.Trimmed()) == name) target = k;
    }
    if (target < 0) {
      Tell(index, "Player not found: " + name, 6);
      return;
    }
    if (target == me) {
      Tell(index, "You cannot add yourself", 6);
      return;
    }
    PlayerRecord& t = Player.at(target);
    if (modPlayer_Total_Gold(static_cast<std::int16_t>(target)) < s.Cost) {
      Tell(index, "That player lacks the gold", 6);
      Tell(t.ConnectionIndex,
           "You lack " + std::to_string(s.Cost) + " gold to join " + p.Name.Trimmed() + "'s seige", 6);
      return;
    }
    for (int i = 0; i < kSiegeEntries; ++i) {
      if (s.MemberUUID[i] == t.UUID) {
        Tell(index, "That player has already been added", 6);
        return;
      }
    }
    const int entry = Free_Entry(s);
    if (entry < 0) {
      Tell(index, "This war is full.", 6);
      return;
    }
    s.MemberUUID[entry] = t.UUID;
    s.MemberIndex[entry] = static_cast<std::int16_t>(target);
    // The added player takes the owner's marks, so he enters the owner's siege.
    t.WarID = p.WarID;
    t.WarSlot = p.WarSlot;
    modPlayer_Reduce_Gold(static_cast<std::int16_t>(target), s.Cost);
    Set_Siege_Fee(t, s.Cost);
    Tell(index, "Player added.", 6);
    Tell(t.ConnectionIndex, "You have been added to " + p.Name.Trimmed() + "'s seige", 14);
    s.MemberCount = Add16(s.MemberCount, 1);
  });
}

// Owner only. The name after the 11-character command is matched against undeleted directory
// entries, not online players, so absent members can be removed. Whichever branch runs, the entry
// is cleared and the count drops by one.
void modWar_Remove(std::int16_t index, const std::string& text) {
  Guard("modWar_Remove", [&] {
    const PlayerRecord& p = PlayerAt(Caller(index));
    SiegeRecord* siege = Callers_Siege(index, p);
    if (siege == nullptr) return;
    SiegeRecord& s = *siege;
    if (s.Owner != p.UUID) {
      Tell(index, "You do not own the seige", 6);
      return;
    }
    if (text.size() < 11) RaiseError(ErrorKind::InvalidArgument);
    const std::string name = UCaseAscii(TrimBlanks(text.substr(11)));
    std::int32_t uuid = 0;
    // The directory index is the UUID, and the first undeleted match wins.
    for (int e = PlayerDirectory.Lower(); e <= PlayerDirectory.Upper(); ++e) {
      const DirectoryEntry& d = PlayerDirectory.at(e);
      if (d.Deleted == 0 && UCaseAscii(d.Name.Trimmed()) == name) {
        uuid = e;
        break;
      }
    }
    if (uuid == 0) {
      Tell(index, "Player not found: " + name, 6);
      return;
    }
    int entry = -1;
    for (int i = 0; i < kSiegeEntries && entry < 0; ++i) {
      if (s.MemberUUID[i] == uuid) entry = i;
    }
    if (entry < 0) {
      Tell(index, "Player not found in seige", 6);
      return;
    }
    const std::int16_t slot = s.MemberIndex[entry];
    // Only a slot that still holds this member is cleared and told; otherwise Siege_Member_Left
    // handles his stored record.
    if (Slot_Holds(slot, uuid)) {
      PlayerRecord& q = Player.at(slot);
      Tell(q.ConnectionIndex, "You have been removed from the seige", 14);
      q.WarID = 0;
      q.WarSlot = 0;
      Drop_Siege_Fee(q);
    } else {
      // Away from the world: his stored marks and fee go now, or his next
      // entry would take the siege for one a restart ended.
      Siege_Member_Left(uuid, s.ID);
    }
    s.MemberIndex[entry] = 0;
    s.MemberUUID[entry] = 0;
    Tell(index, "Player removed from seige", 14);
    s.MemberCount = Sub16(s.MemberCount, 1);
  });
}

// Clears the caller's entry and marks and drops his fee, while MemberCount stays as it was. The
// owner is told only if his stored slot still holds him. A caller whose marks name this siege but
// who holds no entry, like the owner, is cleared anyway with the "Error quiting" line.
void modWar_Quit(std::int16_t index) {
  Guard("modWar_Quit", [&] {
    PlayerRecord& p = PlayerAt(Caller(index));
    SiegeRecord* siege = Callers_Siege(index, p);
    if (siege == nullptr) return;
    SiegeRecord& s = *siege;
    for (int i = 0; i < kSiegeEntries; ++i) {
      if (s.MemberUUID[i] != p.UUID) continue;
      if (s.OwnerIndex > 0 && Slot_Holds(s.OwnerIndex, s.Owner)) {
        Tell(Player.at(s.OwnerIndex).ConnectionIndex, p.Name.Trimmed() + " has left the seige", 14);
      }
      s.MemberUUID[i] = 0;
      s.MemberIndex[i] = 0;
      p.WarID = 0;
      p.WarSlot = 0;
      Drop_Siege_Fee(p);
      Tell(index, "You have quit the seige", 14);
      return;
    }
    p.WarID = 0;
    p.WarSlot = 0;
    Drop_Siege_Fee(p);
    Tell(index, "Error quiting, but you are clear", 14);
  });
}

// Owner only: the resurrect point becomes the owner's current position.
void modWar_LS(std::int16_t index) {
  Guard("modWar_LS", [&] {
    const PlayerRecord& p = PlayerAt(Caller(index));
    SiegeRecord* siege = Callers_Siege(index, p);
    if (siege == nullptr) return;
    if (siege->Owner != p.UUID) {
      Tell(index, "You do not own the seige", 6);
      return;
    }
    siege->ResX = p.Xpos;
    siege->ResY = p.Ypos;
    siege->ResZ = p.Zpos;
    Tell(index, "War resurrect set", 14);
  });
}

// Bare "/WARCOST" (8 characters) reports the cost to any member. Setting it is owner-only, and
// others get no answer. A negative amount is refused; otherwise the new cost is told to the owner
// and announced to everyone.
void modWar_Cost(std::int16_t index, const std::string& text) {
  Guard("modWar_Cost", [&] {
    const PlayerRecord& p = PlayerAt(Caller(index));
    SiegeRecord* siege = Callers_Siege(index, p);
    if (siege == nullptr) return;
    if (text.size() == 8) {
      Tell(index, "The cost to join this seige is " + std::to_string(siege->Cost), 14);
      return;
    }
    if (siege->Owner != p.UUID) return;
    // The number starts after the 9th character; text of exactly 9 characters parses an empty
    // string.
    const std::int32_t amount = CInt32(ParseNumber(text.size() > 9 ? text.substr(9) : std::string()));
    if (amount < 0) {
      Tell(index, "Cost must be >= 0", 14);
      return;
    }
    siege->Cost = amount;
    Tell(index, "The cost to join this seige is now " + std::to_string(amount), 14);
    modMisc_Send_Global_Message(p.Name.Trimmed() + " seige now costs " + std::to_string(amount) + " to join", 14);
  });
}

// Outside a siege, the player gets the schedule: four fixed hours while WarTime1 is not -100, else
// SiegeHourCounter and twelve hours later. The minute is padded to two digits only in the second
// form, so 9:05 shows as "9:5" and "9:05". Inside a siege, he gets the report of counters and
// members.
void modWar_War_Stats(std::int16_t index) {
  Guard("modWar_War_Stats", [&] {
    const PlayerRecord& p = PlayerAt(Caller(index));
    if (p.WarID == 0) {
      const LocalDateTime now = platform::Clock().LocalNow();
      const std::string intro = "You are not in a seige. The auto-sieges are scheduled at ";
      if (WorldState.WarTime1 != -100) {
        Tell(index,
             intro + std::to_string(WorldState.WarTime1) + ", " + std::to_string(WorldState.WarTime2) + ", " +
                 std::to_string(WorldState.WarTime3) + " and " + std::to_string(WorldState.WarTime4) +
                 " hour. The current server time is " + std::to_string(now.Hour) + ":" + std::to_string(now.Minute),
             6);
        return;
      }
      const std::string minute = (now.Minute < 10 ? "0" : "") + std::to_string(now.Minute);
      Tell(index,
           intro + std::to_string(WorldState.SiegeHourCounter) + " and " +
               std::to_string(WorldState.SiegeHourCounter + 12) + " hour. The current server time is " +
               std::to_string(now.Hour) + ":" + minute,
           6);
      const SiegeRecord& first = Sieges.at(1);
      // Only slot 1 is described, and only while WarStarted1 is set and its owner is negative.
      if (WorldState.WarStarted1 != 0 && first.Owner < 0) {
        if (first.MinutesLeft < 30) {
          Tell(index, "The current auto seige is closed to new players.", 6);
        } else {
          Tell(index,
               "The current auto seige level limits are " + std::to_string(first.MinLevel) + " to " +
                   std::to_string(first.MaxLevel) + " and costs " + std::to_string(first.Cost) + " gold.",
               6);
        }
      }
      return;
    }
    const SiegeRecord* siege = Siege_At(p.WarSlot);
    if (siege == nullptr) RaiseError(ErrorKind::SubscriptOutOfRange);
    const SiegeRecord& s = *siege;
    std::string text = "Seige #" + std::to_string(p.WarID);
    if (s.Owner > 0) text += " : Owner " + Directory_Name(s.Owner);
    text += " : Monsters Spawned:" + std::to_string(s.MonstersSpawned) +
            " : Monsters Alive:" + std::to_string(Siege_Monsters_Alive(s)) +
            " : Average Player Level:" + std::to_string(s.AverageLevel) +
            " : Minutes Left:" + std::to_string(s.MinutesLeft) + " : Players: ";
    for (int i = 0; i < kSiegeEntries; ++i) {
      const std::int32_t uuid = s.MemberUUID[i];
      if (uuid == 0) continue;
      const std::int16_t slot = s.MemberIndex[i];
      std::int32_t level = 0;
      // The live level is used when the slot still holds the member, else the directory level,
      // else 0.
      if (Slot_Holds(slot, uuid)) {
        level = Player.at(slot).Level;
      } else if (uuid >= PlayerDirectory.Lower() && uuid <= PlayerDirectory.Upper()) {
        level = PlayerDirectory.at(uuid).Level;
      }
      text += Directory_Name(uuid) + "(" + std::to_string(level) + ") , ";
      // Sending happens after appending, so each line but the last exceeds 200 characters and ends
      // on a whole member.
      if (text.size() > kReportChunk) {
        Tell(index, text, 14);
        text.clear();
      }
    }
    if (!text.empty()) Tell(index, text, 14);
  });
}

// The mute and spam checks come before the siege lookup. The line is logged, sent to the owner's
// stored slot when positive, and sent to each entry's slot whose player carries the sender's
// WarID.
void modWar_Chat(std::int16_t index, const std::string& text) {
  Guard("modWar_Chat", [&] {
    const std::int16_t me = Caller(index);
    if (modMisc_Muzzled(me, text, 0)) return;
    if (modMisc_Spam_Chat(index, text, 0)) return;
    const PlayerRecord& p = PlayerAt(me);
    SiegeRecord* siege = Callers_Siege(index, p);
    if (siege == nullptr) return;
    const SiegeRecord& s = *siege;
    const std::string line = p.Name.Trimmed() + " says: " + Strip_Control_Marks(text);
    Add_Log(line);
    if (s.OwnerIndex > 0 && s.OwnerIndex <= Player.Upper()) Tell(Player.at(s.OwnerIndex).ConnectionIndex, line, 14);
    for (int i = 0; i < kSiegeEntries; ++i) {
      if (s.MemberUUID[i] == 0) continue;
      const std::int16_t slot = s.MemberIndex[i];
      if (slot < 0 || slot > Player.Upper()) continue;
      const PlayerRecord& q = Player.at(slot);
      // An entry whose player no longer carries this WarID hears nothing.
      if (q.WarID == p.WarID) Tell(q.ConnectionIndex, line, 14);
    }
  });
}
