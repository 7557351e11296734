/*
 * Chooses the tribunal's five members, rebuilds the top-100 prestige ranking, and tells members
 * apart for the rest of the tribunal code. modTribunal_Process runs one selection pass under an
 * error guard whose line reports the PassState shared by every step. The pass scans the directory
 * once and ranks eligible characters by total experience into a 200-place candidate list; those
 * with prestige also go into PrestigeRanking. Five or fewer candidates are taken as they stand,
 * while more are chosen by TRIBUNALMODE, then marked on connected characters, logged and
 * broadcast. modTribunal_Is_Member and modTribunal_Send_Message read those marks together with the
 * admin flags.
 */
#include "modes/tribunal.h"

#include <string>

#include "base/dates.h"
#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/global_message.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

// Filled from entry 1 up with no gaps, so Chosen_Count also names the next free entry; 0 marks an
// empty entry.
BoundedArray<std::int32_t, 1, 5> TribunalMembers;
// Places 1..100 in descending Prestige, cleared at the start of each pass; the first 0 ends the
// list.
BoundedArray<std::int32_t, 1, 100> PrestigeRanking;

namespace {

// Size of the experience-ranked candidate list; an insertion into a full list drops whatever held
// place 200.
constexpr int kCandidatePlaces = 200;
// Characters at this level or above are never candidates.
constexpr std::int16_t kMaxCandidateLevel = 500;
// TribunalValue must be strictly greater, so a value of exactly 30 is not eligible.
constexpr std::int32_t kMinMinutesOnline = 30;
// LastOnline must be no earlier than today's serial less this value.
constexpr double kRecentDays = 3;
// The random draws of mode 2 run with draws from 0 through this value, so there are at most 1001
// of them.
constexpr int kMaxDraws = 1000;

// Where the selection pass stood, for its error line.
struct PassState {
  // Code of the step under way, printed in the error line.
  int stage = 0;
  // Index of the loop under way: directory entry, list place, member entry or player slot,
  // depending on the stage.
  long i = 0;
  // Counts successful candidate insertions, so it can pass kCandidatePlaces once a full list keeps
  // admitting higher keys; Run_Selection caps it afterwards.
  int listSize = 0;
};

// The stages an insertion passes through, as its error line names them.
struct InsertStages {
  int examined, compared, moved, inserted, empty;
};
// The candidate list's codes run from 30 to 70.
constexpr InsertStages kCandidateStages{30, 40, 50, 60, 70};
// In the ranking's codes, moved and inserted share 120.
constexpr InsertStages kRankingStages{100, 110, 120, 120, 130};

// Inserts uuid into places 1..N of list by descending key: it goes in front
// of the first entry with a smaller key (or into the first empty place), the
// entries from there moving down one and the last dropping out. Equals keep
// their order. False when it found no place.
template <class List, class Key>
bool Insert_Ranked(List& list, int places, std::int32_t uuid, Key&& key, PassState& st, const InsertStages& at) {
  // The new entry's key is read once, while the keys of entries already placed are read afresh at
  // each comparison.
  const std::int64_t mine = key(uuid);
  for (int place = 1; place <= places; ++place) {
    st.stage = at.examined;
    const std::int32_t there = list.at(place);
    // The list fills from place 1 without gaps, so the first empty place is the end of the filled
    // part.
    if (there == 0) {
      st.stage = at.empty;
      list.at(place) = uuid;
      return true;
    }
    st.stage = at.compared;
    // A strict comparison keeps equals in arrival order: with keys 900, 500 and 500, a new 500
    // passes all three and lands in place 4.
    if (key(there) < mine) {
      st.stage = at.moved;
      // Shifts from the bottom up so no entry is overwritten before it moves; the entry in the
      // last place is lost.
      for (int k = places - 1; k >= place; --k) list.at(k + 1) = list.at(k);
      st.stage = at.inserted;
      list.at(place) = uuid;
      return true;
    }
  }
  // Reached only when every place holds a key not smaller than the new one.
  return false;
}

bool Eligible(const DirectoryEntry& e, double since) {
  return e.InUse != 0 && e.Deleted == 0 && e.Level < kMaxCandidateLevel && e.LastOnline >= since &&
         e.TribunalValue > kMinMinutesOnline;
}

// Trimmed and upper-cased, so account names that differ only in case or padding match.
std::string Account_Key(std::int32_t uuid) { return UCaseAscii(PlayerDirectory.at(uuid).ClientName.Trimmed()); }

// True when a member already chosen plays on the candidate's account (a
// chosen member is a duplicate of himself).
bool Duplicate(std::int32_t uuid) {
  const std::string account = Account_Key(uuid);
  for (int m = 1; m <= 5; ++m) {
    const std::int32_t member = TribunalMembers.at(m);
    // Empty entries are skipped.
    if (member > 0 && Account_Key(member) == account) return true;
  }
  return false;
}

int Chosen_Count() {
  int n = 0;
  for (int m = 1; m <= 5; ++m)
    if (TribunalMembers.at(m) != 0) ++n;
  return n;
}

// Relies on entries 1..count being the filled ones; every caller stops choosing at five, so the
// index stays within 1..5.
void Choose(std::int32_t uuid) { TribunalMembers.at(Chosen_Count() + 1) = uuid; }

std::string Two_Digits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The date as the lists show it, and the time of day unless it is midnight.
std::string Date_Time_Text(double serial) {
  std::string text = ShortDateText(serial);
  const LocalDateTime d = DateFromSerial(serial);
  if (d.Hour == 0 && d.Minute == 0 && d.Second == 0) return text;
  // Uses a twelve-hour clock: hour 0 shows as 12 AM and hour 13 as 1 PM, so 13:05:09 becomes
  // "1:05:09 PM".
  const int hour12 = d.Hour % 12 == 0 ? 12 : d.Hour % 12;
  return text + " " + std::to_string(hour12) + ":" + Two_Digits(d.Minute) + ":" + Two_Digits(d.Second) +
         (d.Hour < 12 ? " AM" : " PM");
}

// Chooses among more than five candidates, places 1..listSize of the list.
template <class List>
void Choose_Members(const List& list, int listSize, PassState& st) {
  // Places beyond listSize read as empty, just like a zero entry.
  const auto candidate = [&](int place) { return place <= listSize ? list.at(place) : 0; };
  switch (Settings.TRIBUNALMODE) {
    // Mode 1 spreads the picks. After each choice, skip is set to listSize/10 and counts down on
    // every later candidate, duplicates included, before the next choice. With 40 candidates and
    // no shared accounts, skip is 4 and places 1, 6, 11, 16 and 21 are chosen.
    case 1: {
      std::int16_t skip = 0;
      for (int place = 1; place <= listSize && Chosen_Count() < 5; ++place) {
        st.i = place;
        const std::int32_t uuid = candidate(place);
        if (uuid == 0) break;
        if (Duplicate(uuid)) {
          if (skip > 0) --skip;
        } else if (skip == 0) {
          Choose(uuid);
          skip = CInt16(listSize / 10.0);
        } else {
          --skip;
        }
      }
      break;
    }
    // Mode 2 takes the two best distinct accounts by rank, then fills the rest by random draws
    // over places 2..listSize.
    case 2: {
      for (int place = 1; place <= listSize && Chosen_Count() < 2; ++place) {
        st.i = place;
        const std::int32_t uuid = candidate(place);
        if (uuid == 0) break;
        if (!Duplicate(uuid)) Choose(uuid);
      }
      // If fewer than two are found, the tribunal stays at that size and no draws are made.
      if (Chosen_Count() < 2) break;
      // Place 1 is never drawn; the draws end even when places stay empty.
      for (int draws = 0; Chosen_Count() < 5 && draws <= kMaxDraws; ++draws) {
        // Rnd() times (listSize - 2) plus 2 is rounded half to even. For Rnd() between 0 and 1
        // with 10 candidates, the value lies from 2 to 10, so each of those places can come up. A
        // place already chosen is turned away by Duplicate.
        const int place = static_cast<int>(RoundHalfEven(platform::Rnd() * (listSize - 2) + 2));
        st.i = place;
        const std::int32_t uuid = candidate(place);
        if (uuid > 0 && !Duplicate(uuid)) Choose(uuid);
      }
      break;
    }
    // Any other mode takes the five best distinct accounts in rank order.
    default:
      for (int place = 1; place <= listSize && Chosen_Count() < 5; ++place) {
        st.i = place;
        const std::int32_t uuid = candidate(place);
        // A zero place ends the filled part of the list, so the scan stops there.
        if (uuid == 0) break;
        if (!Duplicate(uuid)) Choose(uuid);
      }
      break;
  }
}

void Run_Selection(PassState& st) {
  BoundedArray<std::int32_t, 1, kCandidatePlaces> list{};
  // Cleared here so the ranking holds only characters seen in this pass.
  PrestigeRanking = {};
  // The cut-off for Eligible, fixed once for the whole scan.
  const double since = platform::Today_Serial() - kRecentDays;
  const auto byExp = [](std::int32_t uuid) -> std::int64_t { return PlayerDirectory.at(uuid).TotalExp; };
  const auto byPrestige = [](std::int32_t uuid) -> std::int64_t { return PlayerDirectory.at(uuid).Prestige; };
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    st.i = u;
    st.stage = 10;
    const DirectoryEntry& e = PlayerDirectory.at(u);
    // Ineligible characters are left out of the prestige ranking as well.
    if (!Eligible(e, since)) continue;
    st.stage = 20;
    if (Insert_Ranked(list, kCandidatePlaces, u, byExp, st, kCandidateStages)) ++st.listSize;
    st.stage = 80;
    // Only positive prestige enters the ranking, and ties keep directory order.
    if (e.Prestige > 0) {
      st.stage = 90;
      Insert_Ranked(PrestigeRanking, 100, u, byPrestige, st, kRankingStages);
    }
  }
  st.stage = 200;
  // With 200 places filled, a higher-ranked arrival still counts, so listSize can read 201 or more
  // before this cap.
  if (st.listSize > kCandidatePlaces) st.listSize = kCandidatePlaces;
  // Cleared before either branch, so the old members never survive a pass.
  TribunalMembers = {};

  // With five or fewer candidates, all are taken in rank order with no account check. This branch
  // only logs and returns before the marking and the broadcast below.
  if (st.listSize <= 5) {
    std::string line = "Tribunal Members: ";
    bool any = false;
    for (int m = 1; m <= 5; ++m) {
      st.i = m;
      TribunalMembers.at(m) = list.at(m);
      if (list.at(m) > 0) {
        line += PlayerDirectory.at(list.at(m)).Name.Trimmed() + ", ";
        any = true;
      }
    }
    Add_Log(any ? line : "Tribunal Members: <none selected>");
    return;
  }

  Choose_Members(list, st.listSize, st);

  // The marks of the characters in the world follow the new tribunal.
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    st.i = s;
    PlayerRecord& p = Player.at(s);
    if (p.ConnectionIndex == NoConnection) continue;
    p.Tribunal = 0;
    if (p.InUse == 0) continue;
    for (int m = 1; m <= 5; ++m)
      if (TribunalMembers.at(m) == p.UUID && p.UUID != 0) p.Tribunal = -1;
  }

  std::string names;
  for (int m = 1; m <= 5; ++m) {
    st.i = m;
    const std::int32_t uuid = TribunalMembers.at(m);
    if (uuid <= 0) continue;
    const DirectoryEntry& e = PlayerDirectory.at(uuid);
    if (!names.empty()) names += ", ";
    // Each name carries the member's last time online.
    names += e.Name.Trimmed() + "(" + Date_Time_Text(e.LastOnline) + ")";
  }
  // With no member chosen, nothing is logged or broadcast.
  if (names.empty()) return;
  Add_Log("Tribunal Members: " + names);
  modMisc_Send_Global_Message("A new Tribunal has been selected! " + names, kTextLightRed);
}

}  // namespace

void modTribunal_Process() {
  // With TRIBUNALRULES off, no pass runs and the members and ranking stay as they were.
  if (Settings.TRIBUNALRULES == 0) return;
  PassState st;
  // The first lambda builds the error line from the text the guard hands it and the pass state at
  // that moment.
  GuardWith(
      [&st](const std::string& d) {
        return "Error_modTribunal_Process : " + d + " : stage=" + std::to_string(st.stage) +
               " : i=" + std::to_string(st.i) + " : listsize=" + std::to_string(st.listSize);
      },
      [&] { Run_Selection(st); });
}

bool modTribunal_Is_Member(std::int16_t index) {
  return Guard("modTribunal_Is_Member", false, [&] {
    if (Settings.TRIBUNALRULES == 0) return false;
    const ClientRecord& c = ClientAt(index);
    // A connection with no character is never a member.
    if (c.PlayerIndex < 1) return false;
    const PlayerRecord& p = PlayerAt(c.PlayerIndex);
    // Administrators count as members whether or not they sit on the tribunal.
    return p.Tribunal != 0 || p.Admin != 0 || p.SuperAdmin != 0;
  });
}

void modTribunal_Send_Message(const std::string& text) {
  Guard("modTribunal_Send_Message", [&] {
    Add_Log(text);
    for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      // Only slots in use are sent the text, and only when their connection index lies in
      // 1..kMaxConnections and that connection points back at this slot. modTribunal_Is_Member
      // looks up by connection, so this check keeps it judging the same character.
      if (p.InUse == 0 || p.ConnectionIndex == NoConnection || p.ConnectionIndex < 1) continue;
      if (p.ConnectionIndex > kMaxConnections || ClientAt(p.ConnectionIndex).PlayerIndex != s) continue;
      if (modTribunal_Is_Member(p.ConnectionIndex)) Send_V_Text(p.ConnectionIndex, text, kTextLightRed, 0);
    }
  });
}
