#include "players/store/player_store.h"

#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "players/store/player_dat.h"
#include "players/store/player_directory.h"

namespace {

// Entry 0 belongs to no character, and the monsters' slots carry UUID 0: a
// lookup by a UUID below 1 must find neither.
void Check_UUID(std::int32_t UUID) {
  if (UUID < 1) RaiseError(ErrorKind::SubscriptOutOfRange);
}

// The in-use slot holding the character, or 0 when he is offline.
int Online_Slot(std::int32_t UUID) {
  for (int s = 1; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (p.InUse != 0 && p.UUID == UUID) return s;
  }
  return 0;
}

// Leading "@" marks never reach player.dat, even when a name came to carry
// them: at most 20 are taken off, the rest moves left and blanks fill the end.
FixedText Stored_Name(const FixedText& name) {
  const std::string& raw = name.Raw();
  std::size_t marks = 0;
  while (marks < raw.size() && raw[marks] == '@') ++marks;
  if (marks == 0) return name;
  FixedText stored = name;
  std::string moved = raw.substr(marks) + std::string(marks, ' ');
  stored.SetRaw({reinterpret_cast<const std::uint8_t*>(moved.data()), moved.size()});
  return stored;
}

}  // namespace

bool modPlayer_Get_Record(std::int32_t UUID, PlayerRecord& record) {
  return Guard<bool>("modPlayer_Get_Record", false, [&] {
    Check_UUID(UUID);
    if (const int slot = Online_Slot(UUID)) {
      record = Player.at(slot);
      return true;
    }
    const DirectoryEntry& entry = PlayerDirectory.at(UUID);
    if (entry.InUse == 0) return false;
    PlayerDat file;
    PlayerRecord read;
    file.Read(entry.RecordNo, read);  // a failed read leaves record as it was
    record = read;
    return true;
  });
}

void modPlayer_Put_Record(std::int32_t UUID, const PlayerRecord& record) {
  Guard("modPlayer_Put_Record", [&] {
    Check_UUID(UUID);
    if (const int slot = Online_Slot(UUID)) {
      Player.at(slot) = record;
      return;
    }
    modPlayer_Store_Record(PlayerDirectory.at(UUID).RecordNo, record);
  });
}

void modPlayer_Store_Record(std::int64_t recordNo, const PlayerRecord& record) {
  PlayerDat file;
  if (recordNo < 1 || recordNo > file.Count()) RaiseError(ErrorKind::Other, "Bad record number");
  Pending_Character_Put(recordNo, record);
}

void modPlayer_Save(std::int16_t index) {
  GuardWith([](const std::string& d) { return "Error: modPlayer_Save : " + d; },
            [&] {
              const PlayerRecord& p = PlayerAt(index);
              if (p.ConnectionIndex == NoConnection) return;
              DirectoryEntry& entry = PlayerDirectory.at(p.UUID);
              PlayerRecord stored = p;
              stored.Name = Stored_Name(p.Name);
              modPlayer_Store_Record(entry.RecordNo, stored);
              if (p.SuperAdmin != 0) return;  // rankings leave the super-administrators out
              modPlayer_Fill_Directory_Stats(entry, p);
            });
}

void modPlayer_Save_Online_Players() {
  GuardWith([](const std::string&) { return std::string("Error: modPlayer_Save_Online_Players"); },
            [] {
              for (int s = 0; s <= Player.Upper(); ++s) {
                const PlayerRecord& p = Player.at(s);
                if (p.InUse != 0 && p.ConnectionIndex != NoConnection) modPlayer_Save(static_cast<std::int16_t>(s));
              }
            });
}
