/*
 * Stores of monsters are kept as pairs of player record image and monster record image.
 * Read_Monster_Store yields the raw bytes, and Monster_Pairs_Image writes the accepted pairs of
 * slots from 100 up in slot order. Read_Monster_Pairs puts each pair back into the next player
 * slot from 100 and the next monster record from 1. Place then marks the monster's cell, links
 * slot and record both ways and resets their orders, targets and timers.
 */
#include "npcs/monster_pair_store.h"

#include <sys/stat.h>

#include <utility>

#include "base/byte_image.h"
#include "base/errors.h"
#include "core/log/log.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "platform/data_folder.h"
#include "platform/file_aside.h"
#include "world/world_maps.h"

namespace {

// Number of slots the player table grows by whenever a loaded pair needs a higher slot.
constexpr int kPlayerGrowth = 100;

bool Exists(const std::string& path) {
  struct stat st {};
  // lstat examines the name itself, so a symbolic link counts as present even when its target is
  // missing.
  return ::lstat(path.c_str(), &st) == 0;
}

void Place(int s, int m) {
  PlayerRecord& p = Player.at(s);
  MonsterRecord& r = Monsters.at(m);
  // The presence map holds slot + 1, so 0 means an empty cell; slot 100 is marked 101.
  Presence_Map.at(p.Xpos, p.Ypos, p.Zpos) = static_cast<std::int16_t>(s + 1);
  // Having no connection is what marks the slot as a monster for Holds_Monster_Pair.
  p.ConnectionIndex = NoConnection;
  p.MonsterIndex = static_cast<std::int16_t>(m);
  p.LastAttackTime = 0;
  p.LastMoveTime = GetTime();
  p.LastCastTime = 0;
  p.Target = 0;
  p.ChaseCounter = 0;
  r.PlayerIndex = static_cast<std::int16_t>(s);
  r.Mode = MonsterModeHome;
  r.AttackTarget = 0;
  r.Leader = 0;
  r.OwnerUUID = 0;
  r.UseTarget = 0;
  r.EventScheduled = 0;
}

}  // namespace

std::vector<std::uint8_t> Read_Monster_Store(const char* name) {
  const std::string path = platform::FindFileCaseInsensitive(name);
  std::vector<std::uint8_t> bytes;
  // A missing file gives no bytes, but an existing file that cannot be read raises.
  if (!Exists(path)) return bytes;
  if (!platform::ReadWholeFile(path, bytes)) RaiseError(ErrorKind::Other, platform::LastFileError());
  return bytes;
}

void Move_Monster_Store_Aside(const std::string& path, const std::string& caller, const std::string& why,
                              const std::string& outcome) {
  std::string failure;
  const std::string aside = platform::MoveFileAside(path, &failure);
  // An empty name means the move failed; the error is raised before anything is logged.
  if (aside.empty()) RaiseError(ErrorKind::Other, failure);
  Add_Log(caller + " : " + why + "; it was moved to " + aside + outcome);
}

bool Holds_Monster_Pair(const PlayerRecord& p) {
  return p.InUse != 0 && p.ConnectionIndex == NoConnection && p.MonsterIndex >= Monsters.Lower() &&
         p.MonsterIndex <= Monsters.Upper();
}

std::vector<std::uint8_t> Monster_Pairs_Image(const std::function<bool(const PlayerRecord&)>& keep, std::int32_t& count,
                                              std::vector<std::uint8_t>&& room) {
  count = 0;
  ByteWriter out(std::move(room), 0);
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    if (!Holds_Monster_Pair(p) || !keep(p)) continue;
    WriteRecord(out, p);
    WriteRecord(out, Monsters.at(p.MonsterIndex));
    ++count;
  }
  return out.Take();
}

void Read_Monster_Pairs(std::span<const std::uint8_t> bytes, const MonsterPairLoad& load) {
  int s = kFirstMonsterSlot;
  int m = 1;
  // Trailing bytes shorter than one pair are ignored. Each pair advances m by one, and s by one
  // plus any taken slots it skips.
  for (std::size_t at = 0; at + kMonsterPairSize <= bytes.size(); at += kMonsterPairSize, ++s, ++m) {
    for (;; ++s) {
      while (s > Player.Upper()) Player.Grow(kPlayerGrowth);
      if (!load.KeepTakenSlots || Player.at(s).InUse == 0) break;
    }
    while (m > Monsters.Upper()) Monsters.Grow(kMonstersGrowth);
    PlayerRecord& p = Player.at(s);
    MonsterRecord& r = Monsters.at(m);
    ReadPlayerRecordImage(bytes.subspan(at, kPlayerRecordSize), p);
    ReadMonsterRecordImage(bytes.subspan(at + kPlayerRecordSize, kMonsterRecordSize), r);
    // A nonzero Map_Check means the position lies on the map.
    if (Map_Check(p.Xpos, p.Ypos, p.Zpos) != 0) {
      Place(s, m);
      if (load.Placed) load.Placed(s, m);
      continue;
    }
    Add_Log(std::string("WARNING_") + load.Caller + " : stage=34 : (" + std::to_string(p.Xpos) + ", " +
            std::to_string(p.Ypos) + ", " + std::to_string(p.Zpos) + ")");
    // The blanked slot and record are still passed by s and m, so the next pair goes to the
    // following ones.
    p = PlayerRecord{};
    r = MonsterRecord{};
  }
}
