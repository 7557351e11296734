#include "npcs/wildlife_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_actions.h"
#include "monsters/monster_record.h"
#include "monsters/monster_record_image.h"
#include "npcs/tame_store.h"
#include "npcs/wildlife.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"
#include "world/world_maps.h"
#include "world/world_state.h"

namespace {

constexpr int kFirstMonsterSlot = 100;
constexpr int kPlayerGrowth = 100;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool Is_Monster_Slot(const PlayerRecord& p) {
  return p.InUse != 0 && p.ConnectionIndex == NoConnection && p.MonsterIndex >= Monsters.Lower() &&
         p.MonsterIndex <= Monsters.Upper() && p.MonsterIndex != 0;
}

// A damaged store goes aside under a dated name, so no save writes over it.
void Move_Aside(const std::string& path, std::size_t size) {
  const LocalDateTime t = platform::Clock().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  std::string aside = path + "." + stamp;
  for (int n = 2; Exists(aside); ++n) aside = path + "." + stamp + "-" + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    RaiseError(ErrorKind::Other, "cannot move " + path + " aside : " + std::strerror(errno));
  }
  Add_Log(std::string("modMonster_Load_Sim : ") + kSimMonsterFile + " is not a whole number of monsters (" +
          std::to_string(size) + " bytes); it was moved to " + aside + " and no monster was loaded from it");
}

// The monsters in the world leave it quietly: their cells, slots and records
// are cleared without death handling, messages or trader saves. Characters
// keep their slots, whatever their number.
void Clear_Population() {
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    PlayerRecord& p = Player.at(s);
    if (p.InUse == 0 || p.ConnectionIndex != NoConnection) continue;
    if (Map_Inside_Grids(p.Xpos, p.Ypos, p.Zpos) && Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) == s + 1) {
      Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = 0;
    }
    p = PlayerRecord{};
  }
  for (int m = Monsters.Lower(); m <= Monsters.Upper(); ++m) Monsters.at(m) = MonsterRecord{};
}

// A loaded monster has no enemy, follows nobody and obeys no pending order;
// its clock readings mean nothing after a restart.
void Place_Loaded(int s, int m) {
  PlayerRecord& p = Player.at(s);
  MonsterRecord& r = Monsters.at(m);
  Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = static_cast<std::int16_t>(s + 1);
  p.ConnectionIndex = NoConnection;
  p.MonsterIndex = static_cast<std::int16_t>(m);
  p.LastAttackTime = 0;
  p.LastMoveTime = GetTime();
  p.LastCastTime = 0;
  p.Target = 0;
  p.ChaseCounter = 0;
  // Stored without a birth date it counts as born today, so the world's own
  // age never kills it.
  if (p.BirthYear == 0 && p.BirthMonth == 0 && p.BirthDay == 0) {
    p.BirthYear = WorldState.Year;
    p.BirthMonth = WorldState.Month;
    p.BirthDay = WorldState.Day;
  }
  r.PlayerIndex = static_cast<std::int16_t>(s);
  r.Mode = MonsterModeHome;
  r.AttackTarget = 0;
  r.Leader = 0;
  r.OwnerUUID = 0;
  r.UseTarget = 0;
  r.EventScheduled = 0;
  // A new identity: no queued turn of the monster that held the index acts
  // for this one, and its daily step waits for the next day.
  modMonster_New_Identity(static_cast<std::int16_t>(m));
}

void Read_Pairs(const std::vector<std::uint8_t>& bytes) {
  Clear_Population();
  const std::span<const std::uint8_t> all(bytes);
  int s = kFirstMonsterSlot;
  int m = 1;
  for (std::size_t at = 0; at < bytes.size(); at += kTamePairSize, ++s, ++m) {
    // A character standing in a high slot keeps it.
    for (;; ++s) {
      while (s > Player.Upper()) Player.Grow(kPlayerGrowth);
      if (Player.at(s).InUse == 0) break;
    }
    while (m > Monsters.Upper()) Monsters.Grow(kMonstersGrowth);
    PlayerRecord& p = Player.at(s);
    MonsterRecord& r = Monsters.at(m);
    ReadPlayerRecordImage(all.subspan(at, kPlayerRecordSize), p);
    ReadMonsterRecordImage(all.subspan(at + kPlayerRecordSize, kMonsterRecordSize), r);
    if (Map_Check(p.Xpos, p.Ypos, p.Zpos) != 0) {
      Place_Loaded(s, m);
      continue;
    }
    Add_Log("WARNING_modMonster_Load_Sim : stage=34 : (" + std::to_string(p.Xpos) + ", " + std::to_string(p.Ypos) +
            ", " + std::to_string(p.Zpos) + ")");
    p = PlayerRecord{};
    r = MonsterRecord{};
  }
}

}  // namespace

std::vector<std::uint8_t> Sim_Pairs_Image(std::int32_t& count) {
  count = 0;
  ByteWriter out(0);
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    // Only a monster's slot with its record: a character in a slot from 100
    // up is never stored here.
    if (!Is_Monster_Slot(p)) continue;
    WriteRecord(out, p);
    WriteRecord(out, Monsters.at(p.MonsterIndex));
    ++count;
  }
  return out.Take();
}

// The store is written by the world save (world/stores/world_save.cpp); this
// entry keeps its place among the savers and writes nothing itself.
void modMonster_Save_Sim() {}

void modMonster_Load_Sim() {
  if (Settings.SIMRULES == 0) return;
  Guard("modMonster_Load_Sim", [] {
    const std::string path = platform::FindFileCaseInsensitive(kSimMonsterFile);
    if (!Exists(path)) return;
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) RaiseError(ErrorKind::Other, platform::LastFileError());
    if (bytes.size() % kTamePairSize != 0) {
      Move_Aside(path, bytes.size());
      return;
    }
    // An empty store leaves the world as it is.
    if (bytes.empty()) return;
    Read_Pairs(bytes);
  });
}
