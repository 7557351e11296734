#include "npcs/tame_store.h"

#include <string>
#include <utility>

#include "base/byte_image.h"
#include "base/error_guard.h"
#include "monsters/monster_record.h"
#include "npcs/monster_pair_store.h"
#include "platform/data_folder.h"
#include "players/player_record.h"
#include "world/stores/save_recovery.h"

namespace {

void Move_Tame_Store_Aside(const char* name, const std::string& why) {
  Move_Monster_Store_Aside(platform::FindFileCaseInsensitive(name), "modTame_Init", why,
                           " and the tames start without it");
}

void Read_Owners() {
  TameOwners.Redim(0, false);
  TameOwners.Redim(kTameOwnersMinimum, false);
  const std::vector<std::uint8_t> bytes = Read_Monster_Store(kTameFile);
  if (bytes.empty()) return;
  ByteReader in(bytes);
  const std::int32_t count = bytes.size() >= 4 ? in.I32() : -1;
  if (count < 0 || bytes.size() != 4 + static_cast<std::size_t>(count) * kTameOwnerSize) {
    Move_Tame_Store_Aside(kTameFile, std::string(kTameFile) + " does not hold the " + std::to_string(count) +
                                         " owner records it announces (" + std::to_string(bytes.size()) + " bytes)");
    return;
  }
  if (count > kTameOwnersMinimum) TameOwners.Redim(count, true);
  for (int i = 1; i <= count; ++i) ReadRecord(in, TameOwners.at(i));
}

// A loaded tame goes back to its home cell and follows nobody until its
// owner orders it again.
void Placed(int s, int) {
  PlayerRecord& p = Player.at(s);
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
}

void Read_Pairs() {
  const std::vector<std::uint8_t> bytes = Read_Monster_Store(kTamePlayerFile);
  if (bytes.size() % kTamePairSize != 0) {
    Move_Tame_Store_Aside(kTamePlayerFile, std::string(kTamePlayerFile) + " is not a whole number of tames (" +
                                               std::to_string(bytes.size()) + " bytes)");
    return;
  }
  Read_Monster_Pairs(bytes, {"modTame_Init", false, Placed});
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

std::vector<std::uint8_t> Tame_Pairs_Image(std::int32_t& count, std::vector<std::uint8_t>&& room) {
  // A monster's slot with an owner record is a tame.
  return Monster_Pairs_Image([](const PlayerRecord& p) { return p.TameOwnerIndex > 0; }, count, std::move(room));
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
