/*
 * Moves characters between the player store and single-record PLAYER-<name>.DAT files in the data
 * folder, and undeletes stored characters. Each command takes a name from the command text,
 * trimmed and uppercased, and finds it among the living entries of the player directory. Export
 * copies the current stored record out. Import reads a file back as a new record with the next
 * UUID and fills a new directory entry. Undelete picks one deleted entry of a name and marks it
 * and its record as living again.
 */
#include "players/store/offline_tools.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/transport/send.h"
#include "platform/data_folder.h"
#include "platform/record_file.h"
#include "players/player_record.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"
#include "players/store/player_record_image.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"

namespace {

// Same comparison key as elsewhere: blanks trimmed, ASCII uppercase.
std::string Key(const std::string& name) { return UCaseAscii(TrimBlanks(name)); }

void Reply(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kTextOrange, 0); }

// The name has passed Export_Name_Allowed, so only letters, digits and blanks reach the file name.
std::string Export_File(const std::string& name) { return platform::DataPath("PLAYER-" + name + ".DAT"); }

// The first living directory entry of that name from lowest, or 0.
int Living_Entry(const std::string& key) {
  for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
    const DirectoryEntry& d = PlayerDirectory(u);
    // Entries must be both in use and not deleted; deleted namesakes are never returned.
    if (d.InUse != 0 && d.Deleted == 0 && Key(d.Name.Raw()) == key) return u;
  }
  return 0;
}

std::string Issuer_Name(std::int16_t index) {
  const std::int16_t slot = ClientAt(index).PlayerIndex;
  return slot > 0 ? PlayerAt(slot).Name.Trimmed() : std::string();
}

// Bytes that are all zero or blank count as no record, so an empty or freshly created file imports
// nothing.
bool Record_Is_Blank(const std::vector<std::uint8_t>& image) {
  for (std::uint8_t b : image) {
    if (b != 0 && b != ' ') return false;
  }
  return true;
}

// The character's current data; a read that failed leaves no record of that
// name, and nothing may be written from it.
PlayerRecord Current_Record(int uuid, const std::string& key) {
  PlayerRecord p;
  // The record read must carry the name asked for. Otherwise an error is raised, and the caller
  // never writes from it.
  if (!modPlayer_Get_Record(uuid, p) || Key(p.Name.Raw()) != key) RaiseError(ErrorKind::Other, "the stored character could not be read");
  return p;
}

}  // namespace

bool Export_Name_Allowed(const std::string& name) {
  // 1 to 20 characters, each an ASCII letter, a digit or a blank.
  if (name.empty() || name.size() > 20) return false;
  for (char ch : name) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == ' ';
    if (!ok) return false;
  }
  return true;
}

void modPlayer_Export_Player(std::int16_t index, const std::string& text) {
  Guard("modPlayer_Export_Player", [&] {
    // The name starts after the first 14 characters of the command text.
    const std::string name = text.size() > 14 ? Key(text.substr(14)) : std::string();
    if (!Export_Name_Allowed(name)) {
      Reply(index, name + " is not a name that can be exported");
      return;
    }
    const int uuid = Living_Entry(name);
    if (uuid == 0) {
      Reply(index, name + " not found");
      return;
    }
    const PlayerRecord p = Current_Record(uuid, name);
    platform::RecordFile file;
    // A file that cannot be opened or written raises an error with the file's own message; success
    // is reported only after the flush.
    if (!file.Open(Export_File(name), kPlayerRecordSize)) RaiseError(ErrorKind::Other, file.LastError());
    const std::vector<std::uint8_t> image = PlayerRecordImage(p);
    // The image goes into record 1 of the file.
    if (!file.Write(1, image) || !file.Flush()) RaiseError(ErrorKind::Other, file.LastError());
    Reply(index, name + " exported successfully");
  });
}

void modPlayer_Import_Player(std::int16_t index, const std::string& text) {
  try {
    // The same 14-character skip and name rule as export.
    const std::string name = text.size() > 14 ? Key(text.substr(14)) : std::string();
    if (!Export_Name_Allowed(name)) {
      Reply(index, name + " is not a name that can be imported");
      return;
    }
    std::vector<std::uint8_t> image(kPlayerRecordSize);
    {
      // The file object is scoped to this block, so it is gone before the store is changed.
      platform::RecordFile file;
      if (!std::filesystem::is_regular_file(Export_File(name)) || !file.Open(Export_File(name), kPlayerRecordSize) ||
          file.RecordCount() < 1 || !file.Read(1, image) || Record_Is_Blank(image)) {
        Reply(index, "No character to import in PLAYER-" + name + ".DAT");
        return;
      }
    }
    PlayerRecord p;
    ReadPlayerRecordImage(image, p);
    // Neither the name typed nor the character's own may be taken already.
    for (const std::string& key : {name, Key(p.Name.Raw())}) {
      if (Living_Entry(key) != 0) {
        Reply(index, "Duplicate name found : " + key);
        return;
      }
    }
    // The import is appended after the last stored record and takes the next UUID. The directory
    // grows in steps of 100 until that UUID fits.
    const std::int64_t recordNo = PlayerDat().Count() + 1;
    const std::int32_t uuid = NextUUID + 1;
    while (uuid >= PlayerDirectory.Upper()) PlayerDirectory.Grow(100);
    p.UUID = uuid;
    p.InUse = -1;
    p.Deleted = 0;
    // The record is written before NextUUID moves, so a failed write leaves the UUID free.
    PlayerDat().Write(recordNo, p);
    NextUUID = uuid;
    DirectoryEntry& d = PlayerDirectory(uuid);
    d.InUse = -1;
    d.ClientName = p.ClientName;
    d.Name = p.Name;
    d.RecordNo = static_cast<std::int32_t>(recordNo);
    d.Deleted = 0;
    Reply(index, name + " imported successfully");
  } catch (...) {
    const std::string description = CurrentErrorDescription();
    LogErrorLine("Error_modPlayer_Import_Player : " + description);
    // On any error the issuer sees the description in grey as well as the log line.
    Send_V_Text(index, "Error : " + description, kTextGrey, 0);
  }
}

void modPlayer_Un_Delete_Player(std::int16_t index, const std::string& text) {
  GuardWith([](const std::string& d) { return "Error: modPlayer_Un_Delete_Player : " + d; }, [&] {
    // With no name after the command word, this lists every deleted name. The list is sent
    // whenever it passes 200 characters, then the rest at the end.
    if (text.size() <= 9) {
      std::string list = "Deleted List: ";
      for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
        const DirectoryEntry& d = PlayerDirectory(u);
        if (d.Deleted == 0) continue;
        list += d.Name.Trimmed() + ", ";
        if (list.size() > 200) {
          Reply(index, list);
          list.clear();
        }
      }
      if (!list.empty()) Reply(index, list);
      return;
    }
    std::string name;
    std::int16_t number = 0;
    // "NAME,n" picks the nth deleted entry of that name, counting from 0. With two deleted bobs,
    // "bob,1" takes the second; with no number the first is taken.
    const std::size_t comma = text.find(',', 10);
    if (comma != std::string::npos) {
      name = Key(text.substr(10, comma - 10));
      number = CInt16(ParseNumber(TrimBlanks(text.substr(comma + 1))));
    } else {
      name = Key(text.substr(10));
    }
    // A living character of the same name blocks the undelete.
    if (Living_Entry(name) != 0) {
      Reply(index, "Duplicate name found : " + name);
      return;
    }
    int chosen = 0;
    int count = 0;
    // count runs over deleted entries of that name only, in directory order.
    for (int u = 1; u <= PlayerDirectory.Upper() && chosen == 0; ++u) {
      const DirectoryEntry& d = PlayerDirectory(u);
      if (d.Deleted == 0 || Key(d.Name.Raw()) != name) continue;
      if (count == number) chosen = u;
      ++count;
    }
    if (chosen == 0) {
      Reply(index, name + " not found or not that many exist");
      return;
    }
    PlayerRecord p = Current_Record(chosen, name);
    p.InUse = -1;
    p.Deleted = 0;
    // Record and directory entry are both set to living, the record first, and the issuer's name
    // is logged.
    modPlayer_Put_Record(chosen, p);
    PlayerDirectory(chosen).Deleted = 0;
    Reply(index, name + " has been un-deleted successfully");
    Add_Log(Issuer_Name(index) + " un-deleted " + name);
  });
}
