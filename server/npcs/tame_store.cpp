#include "npcs/tame_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/error_guard.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "monsters/monster_record_image.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "players/store/player_record_image.h"
#include "world/stores/save_recovery.h"
#include "world/world_maps.h"

namespace {

constexpr int kFirstMonsterSlot = 100;
constexpr int kPlayerGrowth = 100;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A damaged store goes aside under a dated name, so no save writes over it.
void Move_Aside(const std::string& path, const std::string& why) {
  const LocalDateTime t = platform::Clock().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
  std::string aside = path + "." + stamp;
  for (int n = 2; Exists(aside); ++n) aside = path + "." + stamp + "-" + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    RaiseError(ErrorKind::Other, "cannot move " + path + " aside : " + std::strerror(errno));
  }
  Add_Log("modTame_Init : " + why + "; it was moved to " + aside + " and the tames start without it");
}

// The file's bytes; none when there is none.
std::vector<std::uint8_t> Read_Store(const char* name) {
  const std::string path = platform::FindFileCaseInsensitive(name);
  std::vector<std::uint8_t> bytes;
  if (!Exists(path)) return bytes;
  if (!platform::ReadWholeFile(path, bytes)) RaiseError(ErrorKind::Other, platform::LastFileError());
  return bytes;
}

void Read_Owners() {
  TameOwners.Redim(0, false);
  TameOwners.Redim(kTameOwnersMinimum, false);
  const std::vector<std::uint8_t> bytes = Read_Store(kTameFile);
  if (bytes.empty()) return;
  ByteReader in(bytes);
  const std::int32_t count = bytes.size() >= 4 ? in.I32() : -1;
  if (count < 0 || bytes.size() != 4 + static_cast<std::size_t>(count) * kTameOwnerSize) {
    Move_Aside(platform::FindFileCaseInsensitive(kTameFile),
               std::string(kTameFile) + " does not hold the " + std::to_string(count) + " owner records it announces (" +
                   std::to_string(bytes.size()) + " bytes)");
    return;
  }
  if (count > kTameOwnersMinimum) TameOwners.Redim(count, true);
  for (int i = 1; i <= count; ++i) ReadRecord(in, TameOwners.at(i));
}

// A loaded tame goes back to its home cell and follows nobody until its
// owner orders it again; its clock readings mean nothing after a restart.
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
  p.Approved = -1;
  if (p.PriceFactor > 1000) p.PriceFactor = 1000;
  if (p.TameInitFlag == 0) {
    p.Strength = 0;
    p.Dexterity = 0;
    p.Quickness = 0;
    p.Intelligence = 0;
    p.Wisdom = 0;
    p.TameInitFlag = -1;
  }
  r.PlayerIndex = static_cast<std::int16_t>(s);
  r.Mode = MonsterModeHome;
  r.AttackTarget = 0;
  r.Leader = 0;
  r.OwnerUUID = 0;
  r.UseTarget = 0;
  r.EventScheduled = 0;
}

void Read_Pairs() {
  const std::vector<std::uint8_t> bytes = Read_Store(kTamePlayerFile);
  if (bytes.size() % kTamePairSize != 0) {
    Move_Aside(platform::FindFileCaseInsensitive(kTamePlayerFile),
               std::string(kTamePlayerFile) + " is not a whole number of tames (" + std::to_string(bytes.size()) +
                   " bytes)");
    return;
  }
  const std::span<const std::uint8_t> all(bytes);
  int s = kFirstMonsterSlot;
  int m = 1;
  for (std::size_t at = 0; at < bytes.size(); at += kTamePairSize, ++s, ++m) {
    while (s > Player.Upper()) Player.Grow(kPlayerGrowth);
    while (m > Monsters.Upper()) Monsters.Grow(kMonstersGrowth);
    PlayerRecord& p = Player.at(s);
    MonsterRecord& r = Monsters.at(m);
    ReadPlayerRecordImage(all.subspan(at, kPlayerRecordSize), p);
    ReadMonsterRecordImage(all.subspan(at + kPlayerRecordSize, kMonsterRecordSize), r);
    if (Map_Check(p.Xpos, p.Ypos, p.Zpos) != 0) {
      Place_Loaded(s, m);
      continue;
    }
    Add_Log("WARNING_modTame_Init : stage=34 : (" + std::to_string(p.Xpos) + ", " + std::to_string(p.Ypos) + ", " +
            std::to_string(p.Zpos) + ")");
    p = PlayerRecord{};
    r = MonsterRecord{};
  }
}

}  // namespace

void Fields(RecordIo& io, TameOwner& r) {
  io(r.Active);
  io(r.OwnerUUID);
  io(r.FriendAll);
  io(r.EnemyAll);
  for (std::int32_t& u : r.FriendUUID) io(u);
  for (std::int32_t& u : r.EnemyUUID) io(u);
  io(r.IgnoreAll);
  io(r.Spare);
}

std::vector<std::uint8_t> Tame_Owners_Image() {
  const int count = TameOwners.Upper();
  ByteWriter out(4 + static_cast<std::size_t>(count) * kTameOwnerSize);
  out.I32(count);
  for (int i = 1; i <= count; ++i) WriteRecord(out, TameOwners.at(i));
  return out.Take();
}

std::vector<std::uint8_t> Tame_Pairs_Image(std::int32_t& count) {
  count = 0;
  ByteWriter out(0);
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    // Only a monster's slot with its record is a tame: a character in a
    // slot from 100 up is never stored here.
    if (p.InUse == 0 || p.TameOwnerIndex <= 0 || p.ConnectionIndex != NoConnection) continue;
    if (p.MonsterIndex < Monsters.Lower() || p.MonsterIndex > Monsters.Upper()) continue;
    WriteRecord(out, p);
    WriteRecord(out, Monsters.at(p.MonsterIndex));
    ++count;
  }
  return out.Take();
}

void modTame_Init() {
  TameOwners.Redim(0, false);
  TameOwners.Redim(kTameOwnersMinimum, false);
  // The start-up makes the monster table here, whatever the files hold.
  modMonster_Init_Monsters();
  Guard("modTame_Init", [] {
    // A world save cut short may have switched the tames already and not the
    // rest (or the other way round): it is finished before anything is read.
    modWorld_Finish_Interrupted_Save();
    Read_Owners();
    Read_Pairs();
  });
}

void modTame_Save() {}
