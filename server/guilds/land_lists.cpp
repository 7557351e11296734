/*
 * Reports on and changes character-owned parcels across the whole Land_Owner_Map grid. It lists a
 * caller's parcels, frees the land of deleted characters, counts parcels against an allowance,
 * names the owner of the parcel under the caller, and frees one named character's land. The list
 * and the clean pass share a ListPlace, which records the loop's stage and the current owner so
 * that a guarded failure logs where it happened; the other commands log a fixed name. Owner UUIDs
 * index PlayerDirectory, so the count and the clean pass check them with In_Directory before any
 * lookup. Name lookups compare trimmed, upper-cased names and skip deleted entries.
 */
#include "guilds/land_lists.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_records.h"
#include "guilds/land_parcels.h"
#include "modes/factions.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "protocol/text_colors.h"

namespace {

// Every message goes out in kTextOrange, which the tests see as colour 6.
void Say(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

bool In_Directory(std::int32_t uuid) { return uuid >= PlayerDirectory.Lower() && uuid <= PlayerDirectory.Upper(); }

std::string Parcel_Name(int i, int j) { return "(" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

// Where the list or the clean pass stands, for its error line.
struct ListPlace {
  // The stage is the last point reached for the current parcel: 1 visited, 2 character-owned, 4
  // entry read, 41 freeing, 6 done. The owner is the OwnerUUID of the parcel last read.
  int stage = 0;
  std::int32_t owner = 0;
  std::string Line(const std::string& description) const {
    return "Error_modMisc_Land_List : " + description + ", stage=" + std::to_string(stage) +
           ": Land_Owner_Map(i, j).OwnerUUID = " + std::to_string(owner);
  }
};

// Walks columns in the outer loop and rows in the inner one, so parcels are listed column by
// column. Every parcel whose owner is the caller counts, guild-held ones included, unlike in
// modMisc_Land_Total.
void Show_Own_Land(std::int16_t index, ListPlace& at) {
  PlayerRecord& p = PlayerAt(Command_Slot(index));
  Say(index, "You own:");
  int count = 0;
  const IndexRange columns = Land_Owner_Map.Range(1), rows = Land_Owner_Map.Range(2);
  for (int i = columns.First; i <= columns.Last; ++i) {
    for (int j = rows.First; j <= rows.Last; ++j) {
      at.owner = Land_Owner_Map.at(i, j).OwnerUUID;
      if (at.owner != p.UUID) continue;
      Say(index, Land_Area_Text(i, j));
      ++count;
    }
  }
  Say(index, "You have a total of " + std::to_string(count) + " land parsels owned and may claim up to " +
                 std::to_string(Land_Allowance(p)));
  // Overwriting LandClaims with the fresh count corrects a stale value, for example 5 becomes 0
  // when nothing is owned.
  p.LandClaims = static_cast<std::int16_t>(count);
}

// Frees the land of deleted characters. A parcel whose owner the directory
// does not hold is logged and passed over, so one bad parcel does not keep
// the rest of the grid from being cleaned.
void Clean_Deleted_Land(std::int16_t index, ListPlace& at) {
  const IndexRange columns = Land_Owner_Map.Range(1), rows = Land_Owner_Map.Range(2);
  for (int i = columns.First; i <= columns.Last; ++i) {
    for (int j = rows.First; j <= rows.Last; ++j) {
      LandParcel& parcel = Land_Owner_Map.at(i, j);
      at.owner = parcel.OwnerUUID;
      at.stage = 1;
      // Only parcels held by a character are examined. Unclaimed (0) and PLOT (-1) parcels are
      // passed over, and so is guild land, so a deleted character's guild parcel keeps its owner.
      if (parcel.OwnerUUID > 0 && parcel.GuildID == 0) {
        at.stage = 2;
        // For an owner such as 999, the error line carries stage 2 and that owner, and the loop
        // goes on to the next parcel.
        if (!In_Directory(parcel.OwnerUUID)) {
          LogErrorLine(at.Line(ErrorDescription(ErrorKind::SubscriptOutOfRange)));
          continue;
        }
        const DirectoryEntry& entry = PlayerDirectory.at(parcel.OwnerUUID);
        at.stage = 4;
        if (entry.Deleted == -1) {
          at.stage = 41;
          const std::string note = "Freed Land " + Parcel_Name(i, j) + " from " + entry.Name.Trimmed();
          Say(index, note);
          Add_Log("LANDNOTE: " + note);
          // Resetting to a default record clears the rights, guild and rule fields along with the
          // owner.
          parcel = LandParcel{};
        }
      }
      at.stage = 6;
    }
  }
}

// An empty name never matches, so an empty command name finds nobody even when some entries have
// blank names.
bool Names_Match(const FixedText& field, const std::string& name) {
  return !name.empty() && UCaseAscii(field.Trimmed()) == name;
}

}  // namespace

// For "/FREEPLAYERSLAND alt" with n = 17 (the slash, 15 letters and a space), the rest "alt"
// becomes "ALT".
std::string Land_Command_Name(const std::string& text, std::size_t n) {
  return text.size() > n ? UCaseAscii(TrimBlanks(std::string_view(text).substr(n))) : std::string();
}

// Only UUIDs from 1 up are searched. Without last, the loop stops at the first match.
std::int32_t Land_Directory_UUID(const std::string& name, bool last) {
  std::int32_t found = 0;
  for (int uuid = 1; uuid <= PlayerDirectory.Upper(); ++uuid) {
    const DirectoryEntry& entry = PlayerDirectory.at(uuid);
    if (entry.Deleted == -1 || !Names_Match(entry.Name, name)) continue;
    found = uuid;
    if (!last) break;
  }
  return found;
}

// Example: an allowance of 2, with perks and ExtraLand 1, gives 2 + 1 + 1 = 4.
int Land_Allowance(const PlayerRecord& p) {
  int allowance = Settings.USELEVELFORMAXLANDCLAIM != 0 ? p.Level : Settings.MAXLANDOWN;
  if (p.Perks != 0) allowance += p.ExtraLand + 1;
  return allowance;
}

// The error line is built from `at` at the moment of failure, so it shows the stage and owner
// reached.
void modMisc_Land_List(std::int16_t index, bool clean) {
  ListPlace at;
  GuardWith([&](const std::string& d) { return at.Line(d); },
            [&] {
              if (clean) {
                Clean_Deleted_Land(index, at);
              } else {
                Show_Own_Land(index, at);
              }
            });
}

// Returns 0 when the guarded body fails.
std::int16_t modMisc_Land_Total(std::int16_t slot, std::int32_t uuid) {
  return Guard("modMisc_Land_Total", std::int16_t{0}, [&] {
    const PlayerRecord& p = Player.at(slot);
    // UltraAdmin 0 is an ordinary character, whose whole account counts. A top administrator
    // counts only his own parcels.
    const bool wholeAccount = p.UltraAdmin == 0;
    const std::string account = UCaseAscii(p.ClientName.Trimmed());
    std::int32_t count = 0;
    // An owner past the directory leaves lastOtherCounts false. The rest of that owner's run is
    // skipped without another log line.
    std::int32_t lastOther = 0;  // parcels of one owner lie together: one look-up serves a run of them
    bool lastOtherCounts = false;
    for (const LandParcel& parcel : Land_Owner_Map.Cells()) {
      // Guild land never counts, not even the caller's own guild parcels. Owners of 0 or below
      // never count either.
      if (parcel.GuildID != 0 || parcel.OwnerUUID <= 0) continue;
      if (parcel.OwnerUUID == uuid) {
        ++count;
        continue;
      }
      if (!wholeAccount) continue;
      if (parcel.OwnerUUID != lastOther) {
        lastOther = parcel.OwnerUUID;
        if (!In_Directory(lastOther)) {
          LogErrorLine(std::string("Error_modMisc_Land_Total : ") + ErrorDescription(ErrorKind::SubscriptOutOfRange) +
                       " : OwnerUUID = " + std::to_string(lastOther));
          lastOtherCounts = false;
          continue;
        }
        // Both account names are trimmed and upper-cased before comparing, so " acct1 " matches
        // ACCT1.
        lastOtherCounts = UCaseAscii(PlayerDirectory.at(lastOther).ClientName.Trimmed()) == account;
      }
      if (lastOtherCounts) ++count;
    }
    return CInt16(count);
  });
}

// The checks run in order of precedence: faction (only under FACTIONRULES), then a guild the
// number names, then PLOT, then any OwnerUUID below 1 as unclaimed. Otherwise the owner is looked
// up in the directory. An owner outside the directory makes the guard log
// "Error_modMisc_Land_Owner", and nothing is said.
void modMisc_Land_Owner(std::int16_t index) {
  GuardWith(FixedLine("Error_modMisc_Land_Owner"), [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    const LandParcel& parcel = Land_Parcel_At(p.Xpos, p.Ypos);
    const std::string head = "This land parsel (" + Land_Area_Text_Of_Cell(p.Xpos, p.Ypos) + ") is ";
    if (Settings.FACTIONRULES != 0 && parcel.FactionID > 0) {
      Say(index, head + "owned by faction " + Factions.at(parcel.FactionID).Name.Trimmed());
    } else if (const GuildRecord* g = parcel.GuildID > 0 ? Guild_Slot(parcel.GuildID) : nullptr) {
      // A guild number outside the table names no guild: the claimer is told.
      Say(index, head + "owned by guild " + g->Name.Trimmed());
    } else if (parcel.OwnerUUID == kLandPlotOwner) {
      Say(index, head + "owned by PLOT");
    } else if (parcel.OwnerUUID < 1) {
      Say(index, head + "un-claimed");
    } else {
      Say(index, head + "owned by " + PlayerDirectory.at(parcel.OwnerUUID).Name.Trimmed());
    }
  });
}

void modMisc_Free_Players_Land(std::int16_t index, const std::string& text) {
  Guard("modMisc_Free_Players_Land", [&] {
    // 17 is the length of "/FREEPLAYERSLAND ".
    const std::string name = Land_Command_Name(text, 17);
    // Deleted characters are not found, and an empty name gives 0, so either case is answered with
    // "NOT found".
    const std::int32_t uuid = Land_Directory_UUID(name, false);
    if (uuid == 0) {
      Say(index, "Player " + name + " NOT found");
      return;
    }
    Say(index, "Freeing land...");
    const IndexRange columns = Land_Owner_Map.Range(1), rows = Land_Owner_Map.Range(2);
    for (int i = columns.First; i <= columns.Last; ++i) {
      for (int j = rows.First; j <= rows.Last; ++j) {
        LandParcel& parcel = Land_Owner_Map.at(i, j);
        // Unlike the clean pass, this frees the owner's guild-held parcels too.
        if (parcel.OwnerUUID != uuid) continue;
        parcel = LandParcel{};
        Say(index, Land_Area_Text(i, j) + " has been freed");
      }
    }
    Say(index, "Done freeing land");
  });
}
