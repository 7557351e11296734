#include "players/store/player_directory.h"

#include <cmath>
#include <string>

#include "base/dates.h"
#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "platform/clock.h"
#include "players/player_record.h"
#include "players/store/pending_characters.h"
#include "players/store/player_dat.h"
#include "players/store/player_record_image.h"
#include "world/world_state.h"

CheckedTable<DirectoryEntry> PlayerDirectory(0, 10);
std::int32_t NextUUID = 0;

namespace {

// A record that was never written starts with a zero byte; blanks alone are
// no name either.
bool Blank(const FixedText& text) { return text.Raw().empty() || text.Raw()[0] == '\0' || text.Trimmed().empty(); }

std::string Key(const FixedText& text) { return UCaseAscii(text.Trimmed()); }

// UUIDs are handed out one by one as records are appended, so a sound file
// never holds one far beyond its record count. A larger one is a damaged
// record: taking it would size the directory after garbage.
constexpr std::int64_t kUuidSlack = 100000;

void Fill_Entry(DirectoryEntry& e, const PlayerRecord& p, std::int32_t recordNo) {
  e.InUse = -1;
  e.ClientName = p.ClientName;
  e.Name = p.Name;
  e.RecordNo = recordNo;
  e.Deleted = p.Deleted;
  e.Level = p.Level;
  e.IP = p.IP;
  e.Perks = p.Perks;
  e.Active = p.Active;
  e.CpuText = p.CpuText;
  e.CpuId = p.CpuId;
  e.MacAddress = p.MacAddress;
  e.Mod = p.Mod;
  e.FactionID = p.FactionID;
  e.Prestige = p.Prestige;
  e.LastOnline = p.EnterDate;
  e.TribunalValue = p.OnlineTime;
  // A character never seen in the world counts as gone for a year.
  if (p.EnterDate == 0) e.LastOnline = std::floor(SerialFromDate(platform::Clock().LocalNow())) - 365;
  if (p.SuperAdmin != 0) return;  // rankings leave the super-administrators out
  modPlayer_Fill_Directory_Stats(e, p);
  e.TotalExp = p.TotalExp;
}

void Scan_Record(PlayerDat& file, std::int64_t r, std::int64_t count) {
  PlayerRecord p;
  file.Read(r, p);
  if (p.UUID < 0 || p.UUID > count + kUuidSlack) {
    RaiseError(ErrorKind::SubscriptOutOfRange, "record " + std::to_string(r) + " holds UUID " + std::to_string(p.UUID));
  }
  bool changed = false;
  if (p.UUID == 0 && !Blank(p.ClientName) && !Blank(p.Name)) {
    p.UUID = ++NextUUID;
    changed = true;
  }
  while (p.UUID >= PlayerDirectory.Upper()) PlayerDirectory.Grow(10);
  // The entry is built aside and the record written first: an entry that
  // fails half way (a skill sum beyond 16 bits) must neither stay half made
  // nor name a UUID the record on disk never got.
  DirectoryEntry entry;
  const std::int32_t tribunalValue = p.OnlineTime;
  if (Settings.TRIBUNALRULES != 0) {
    p.OnlineTime = 0;  // counted afresh from each start-up
    changed = true;
  }
  if (changed) file.Write(r, p);
  p.OnlineTime = tribunalValue;
  Fill_Entry(entry, p, static_cast<std::int32_t>(r));
  PlayerDirectory.at(p.UUID) = entry;
}

}  // namespace

void modPlayer_Fill_Directory_Stats(DirectoryEntry& entry, const PlayerRecord& p) {
  BoundedArray<std::int16_t, 1, 200> stats = entry.Stats;
  for (int i = 1; i <= 50; ++i) stats[i] = Add16(p.Skill[i].Base, p.Skill[i].Raised);
  const std::int16_t tail[] = {p.Level,    p.MaxLife,   p.MaxStamina,   p.MaxMana, p.Strength,
                               p.Dexterity, p.Quickness, p.Intelligence, p.Wisdom};
  for (int i = 0; i < 9; ++i) stats[100 + i] = tail[i];
  entry.Stats = stats;
}

void modPlayer_Init_UUID() {
  Guard("modPlayer_Init_UUID", [] {
    NextUUID = 0;
    PlayerDirectory.Redim(10, false);
    // The directory is built from player.dat as it stands: nothing of an
    // earlier run waits any more.
    Pending_Characters_Init();
    PlayerDat file;
    if (file.HasPartialRecord()) {
      // A write cut short (a crash, a full disk): the whole records are kept,
      // the file as it was goes aside, and new characters can be made again.
      const std::string partial = std::to_string(file.Length() % static_cast<std::int64_t>(kPlayerRecordSize)) +
                                  " bytes after record " + std::to_string(file.Count());
      try {
        file.Cut_Partial_Record();
        Add_Log("WARNING: player.dat ended in a partial record (" + partial + "); it was cut off, the whole file kept as " +
                file.Kept_As());
      } catch (const std::exception& e) {
        Add_Log("WARNING: player.dat ends in a partial record (" + partial + "); it is kept and never written over: " +
                e.what());
      }
    }
    const std::int64_t count = file.Count();
    for (std::int64_t r = 1; r <= count; ++r) {
      PlayerRecord p;
      try {
        file.Read(r, p);
      } catch (...) {
        continue;  // no line here: the second pass reads this record again and logs it once
      }
      if (p.UUID > NextUUID && p.UUID <= count + kUuidSlack) NextUUID = p.UUID;
    }
    PlayerDirectory.Redim(NextUUID + 10, false);
    // One damaged record is logged and skipped; the others still get their entries.
    for (std::int64_t r = 1; r <= count; ++r) {
      Guard("modPlayer_Init_UUID", [&] { Scan_Record(file, r, count); });
    }
  });
}

std::int32_t modPlayer_Get_UUID(const std::string& name) {
  return Guard<std::int32_t>("modPlayer_Get_UUID", 0, [&]() -> std::int32_t {
    const std::string key = UCaseAscii(TrimBlanks(name));
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse != 0 && e.Deleted == 0 && Key(e.Name) == key) return u;
    }
    return 0;
  });
}

std::int16_t modPlayer_Client_Active(std::int16_t slot) {
  return Guard<std::int16_t>("modPlayer_Client_Active", -1, [&]() -> std::int16_t {
    const std::string account = Key(PlayerAt(slot).ClientName);
    int count = 0;
    for (int u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& e = PlayerDirectory.at(u);
      if (e.InUse == 0 || e.Deleted != 0 || e.Active == 0 || Key(e.ClientName) != account) continue;
      if (++count >= Settings.MAXACTIVEPLAYERS) return -1;
    }
    return 0;
  });
}

std::int32_t modPlayer_Get_Vhours_Last_Onlnine(std::int16_t slot) {
  return Guard<std::int32_t>("modPlayer_Get_Vhours_Last_Onlnine", 0, [&]() -> std::int32_t {
    const PlayerRecord& p = PlayerAt(slot);
    // In 32 bits: a year already counts 8640 hours.
    auto hours = [](std::int64_t y, std::int64_t m, std::int64_t d, std::int64_t h) {
      return y * 8640 + m * 720 + d * 24 + h;
    };
    return CInt32(static_cast<double>(hours(WorldState.Year, WorldState.Month, WorldState.Day, WorldState.Hour) -
                                      hours(p.LastOnlineYear, p.LastOnlineMonth, p.LastOnlineDay, p.LastOnlineHour)));
  });
}
