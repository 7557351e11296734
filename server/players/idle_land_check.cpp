#include "players/idle_land_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "base/text.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/land_parcels.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "monsters/monster_remove.h"
#include "npcs/tames.h"
#include "platform/event_loop.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "world/world_state.h"

namespace {

constexpr std::int32_t kMostGoldDropped = 32000;
// Doors set by a player carry this mark; doors placed by other means keep
// their owner.
constexpr std::int32_t kPlayerDoorMark = 333;

// Days on the world calendar. Counted in 32 bits: 16 bits ran out in world
// year 89 and stopped every later check.
std::int32_t Day_Number(std::int32_t year, std::int32_t month, std::int32_t day) { return year * 365 + month * 30 + day; }

void Free_Land(std::int32_t uuid, PlayerRecord& p) {
  Add_Log("IDLELANDCLEANED: " + p.Name.Trimmed());
  p.LandClaims = 0;
  p.IdleLandNotice = -1;
  modPlayer_Put_Record(uuid, p);
  for (LandParcel& parcel : Land_Owner_Map.Cells()) {
    if (parcel.OwnerUUID == uuid) {
      parcel.OwnerUUID = 0;
      parcel.GuildID = 0;
    }
  }
}

bool Tame_Of(const PlayerRecord& s, std::int32_t ownerUUID) {
  if (s.InUse == 0 || s.ConnectionIndex != NoConnection || s.TameOwnerIndex <= 0) return false;
  return s.TameOwnerIndex <= TameOwners.Upper() && TameOwners(s.TameOwnerIndex).OwnerUUID == ownerUUID;
}

// Every slot is looked at, not only those from 100: a tame may stand in any
// slot a monster can take.
void Free_Tames(const PlayerRecord& p) {
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& s = PlayerAt(slot);
    if (!Tame_Of(s, p.UUID)) continue;
    Add_Log("IDLETRADERCLEANED: " + p.Name.Trimmed() + " : " + s.Name.Trimmed());
    if (s.TraderGold > 0) {
      const std::int32_t gold = std::min(s.TraderGold, kMostGoldDropped);
      modItem_Place_Item(GoldItemID, s.Xpos, s.Ypos, s.Zpos, gold, 0, -1, 1);
    }
    modMonster_Remove(PlayerAt(slot).MonsterIndex, -1, -1);
  }
}

void Free_Doors(std::int32_t uuid) {
  for (int i = 1; i <= Items.Upper(); ++i) {
    ItemRecord& item = Items(i);
    if (item.ItemID <= 0 || item.ItemID > ItemDefs.Upper() || item.OwnerUUID != uuid) continue;
    if (item.Data5 != kPlayerDoorMark || item.Data7 != -1) continue;
    if (UCaseAscii(ItemDefs(item.ItemID).SubType.Trimmed()) != "WOODDOOR") continue;
    item.Data7 = 0;
    item.OwnerUUID = 0;
  }
}

void Check_Entry(std::int32_t uuid, std::int32_t today) {
  PlayerRecord p;
  // A record that could not be read must never be written back blank.
  if (!modPlayer_Get_Record(uuid, p) || p.UUID != uuid) RaiseError(ErrorKind::Other, "the stored character could not be read");
  if (p.LastOnlineYear == 0) {
    p.LastOnlineYear = WorldState.Year;
    p.LastOnlineMonth = WorldState.Month;
    p.LastOnlineDay = WorldState.Day;
    modPlayer_Put_Record(uuid, p);
  }
  const std::int32_t idle = today - Day_Number(p.LastOnlineYear, p.LastOnlineMonth, p.LastOnlineDay);
  if (idle <= Settings.LANDOWNERTIMETOLIVEDAYS || p.Admin != 0) return;
  if (p.LandClaims > 0) Free_Land(uuid, p);
  Free_Tames(p);
  Free_Doors(uuid);
}

}  // namespace

void modPlayer_Idle_Land_Check() {
  Guard("modPlayer_Idle_Land_Check", [&] {
    const std::int32_t today = Day_Number(WorldState.Year, WorldState.Month, WorldState.Day);
    for (std::int32_t u = 1; u <= PlayerDirectory.Upper(); ++u) {
      const DirectoryEntry& entry = PlayerDirectory(u);
      // The first entry without a record marks the end of the stored characters.
      if (entry.RecordNo < 1) break;
      if (entry.Deleted == 0 && entry.InUse != 0) {
        // One damaged character is logged and passed over; the others are still checked.
        Guard("modPlayer_Idle_Land_Check", [&] { Check_Entry(u, today); });
      }
      platform::Yield_Events();
    }
  });
}
