/*
 * Builds the text of landowner.txt from Land_Owner_Map and writes it into the data folder in a
 * single atomic write. FACTIONRULES chooses between a grid of faction IDs and a list of
 * character-owned parcels, each followed by its rights holders. A bad UUID is logged with the
 * file's error prefix and its line is skipped, while a thrown error keeps the text already built.
 * A failed write is logged with the platform's error text.
 */
#include "guilds/land_export.h"

#include <cstdint>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/settings/settings.h"
#include "guilds/land_parcels.h"
#include "platform/data_folder.h"
#include "players/store/player_directory.h"

namespace {

void Log_Error(const std::string& description) { LogErrorLine("Error_modMisc_Export_Land_Owners : " + description); }

void Faction_Picture(std::string& out) {
  // Range(1) gives the parcel columns and Range(2) the rows. The picture is written row by row,
  // with a comma before each value and a blank line after each row.
  const IndexRange columns = Land_Owner_Map.Range(1), rows = Land_Owner_Map.Range(2);
  for (int j = rows.First; j <= rows.Last; ++j) {
    for (int i = columns.First; i <= columns.Last; ++i) out += "," + std::to_string(Land_Owner_Map.at(i, j).FactionID);
    out += "\r\n\r\n";
  }
}

// "account : name" of a character; a UUID the directory does not hold is
// logged and its line left out, so one bad parcel does not cut the list short.
bool Owner_Text(std::int32_t uuid, std::string& text) {
  if (uuid < PlayerDirectory.Lower() || uuid > PlayerDirectory.Upper()) {
    Log_Error(std::string(ErrorDescription(ErrorKind::SubscriptOutOfRange)) + " : UUID = " + std::to_string(uuid));
    return false;
  }
  const DirectoryEntry& e = PlayerDirectory.at(uuid);
  text = e.ClientName.Trimmed() + " : " + e.Name.Trimmed();
  return true;
}

void Owner_List(std::string& out) {
  const IndexRange columns = Land_Owner_Map.Range(1), rows = Land_Owner_Map.Range(2);
  std::string text;
  for (int i = columns.First; i <= columns.Last; ++i) {
    for (int j = rows.First; j <= rows.Last; ++j) {
      const LandParcel& parcel = Land_Owner_Map.at(i, j);
      // Owners of 0 (free) and -1 (PLOT) are skipped. So is a parcel whose owner is not in the
      // directory, and its rights holders are skipped with it.
      if (parcel.OwnerUUID <= 0 || !Owner_Text(parcel.OwnerUUID, text)) continue;
      // Positions are parcel indices times kLandParcelSide, so parcel (0, 1) is written as (0,
      // 20).
      out += text + "(" + std::to_string(kLandParcelSide * i) + ", " + std::to_string(kLandParcelSide * j) + ")\r\n";
      for (const std::int32_t holder : parcel.Rights.items) {
        // A holder of 0 marks an empty slot, and a negative holder is not a character, so neither
        // gets a line.
        if (holder > 0 && Owner_Text(holder, text)) out += "- " + text + "\r\n";
      }
    }
  }
}

}  // namespace

std::string Land_Owners_Text() {
  std::string out;
  // An error keeps the lines already made.
  GuardWith([](const std::string& d) { return "Error_modMisc_Export_Land_Owners : " + d; },
            [&] {
              // Any non-zero FACTIONRULES counts as on.
              if (Settings.FACTIONRULES != 0) {
                Faction_Picture(out);
              } else {
                Owner_List(out);
              }
            });
  return out;
}

void Log_Land_Owners_Error(const std::string& description) { Log_Error(description); }

void modMisc_Export_Land_Owners() {
  const std::string text = Land_Owners_Text();
  if (!platform::WriteFileAtomic(platform::DataPath(kLandOwnerFile), text)) Log_Error(platform::LastFileError());
}
