/*
 * Inn rooms are door items in the item pool, and their state lives in the door's Data fields. A
 * daily upkeep gives each free, uncoded door a lock code and counts each rented room down, freeing
 * it at zero. Inn_Find_Room picks a door whose index Inn_Rent_Room then uses to copy four fresh
 * random numbers into both door and key. Renewal adds the days of the first innkeeper that rents
 * at the inn, capped at 360. A returned key frees the rented door whose code it carries, and
 * freeing negates the code so that key matches nothing afterwards.
 */
#include "npcs/inn_rooms.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "npcs/traders.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

constexpr std::int32_t kColour = kTextOrange;
// The most days of rent a room may hold after a renewal.
constexpr std::int32_t kMostDays = 360;
// Quest lists of a monster definition run over slots 0..9.
constexpr int kLastQuestSlot = 9;
constexpr double kDoorCodeRange = 1000;
constexpr double kKeyCodeRange = 32000;

// ItemID 0 marks an empty pool entry; it is rejected before its definition is looked at.
bool Is_Door(const ItemRecord& item) { return item.ItemID != 0 && ItemDefOrBlank(item.ItemID).InnDoor != 0; }

// The room ends: the code turns over, so the key cut for it fits no more.
void Free_Room(ItemRecord& door) {
  // Negation turns a code part of 120 into -120, which no key cut for 120 matches; a part of 0
  // stays 0.
  door.Data1 = Sub16(0, door.Data1);
  door.Data2 = Sub16(0, door.Data2);
  door.Data3 = Sub16(0, door.Data3);
  door.Data4 = Sub16(0, door.Data4);
  // Data5 0 marks the room free. The negated code stays, so the upkeep, which draws only when
  // Data1 is 0, leaves this door's code alone.
  door.Data5 = 0;
  door.Data6 = 0;
}

// A draw of 0.4 with range 1000 gives 400.
std::int16_t Draw(double range) { return CInt16(platform::Rnd() * range); }

// The days the first innkeeper of that inn rents for; 0 when none rents any.
std::int32_t Days_Of_Inn(std::int32_t inn) {
  // Definitions are scanned in number order, and the first one that rents decides.
  for (int n = 1; n <= MonsterDefs.Upper(); ++n) {
    const MonsterDef& d = MonsterDefs.at(n);
    if (d.Active == 0) continue;
    for (int s = 0; s <= kLastQuestSlot; ++s) {
      if (d.QuestGiveInn[s] != inn) continue;
      // When a definition's first slot naming the inn has no days, its later slots are not looked
      // at, and the scan moves on to the next definition.
      if (d.QuestGiveDays[s] > 0) return d.QuestGiveDays[s];
      break;
    }
  }
  return 0;
}

}  // namespace

void modMonster_Process_Inn() {
  for (int i = 1; i <= Items.Upper(); ++i) {
    // One damaged door is logged and skipped; the others still count their day.
    Guard("modMonster_Process_Inn", [&] {
      ItemRecord& door = Items.at(i);
      if (!Is_Door(door)) return;
      if (door.Data5 == 0) {
        // A free door that already has a code keeps it.
        if (door.Data1 != 0) return;
        door.Data1 = Draw(kDoorCodeRange);
        door.Locked = -1;
        return;
      }
      // A room of 0 days drops to -1 and ends at the first upkeep; a room of 3 days ends at the
      // third.
      door.Data6 = Sub16(door.Data6, 1);
      if (door.Data6 <= 0) Free_Room(door);
    });
  }
}

void modMonster_Clean_Inn_Key(const ItemRecord& key, std::int32_t inn) {
  Guard("modMonster_Clean_Inn_Key", [&] {
    for (int i = 1; i <= Items.Upper(); ++i) {
      ItemRecord& door = Items.at(i);
      if (!Is_Door(door) || door.Data8 != inn || door.Data5 == 0) continue;
      // All four parts must match. The key's own Data8 is not consulted; the inn argument decides.
      if (door.Data1 != key.Data1 || door.Data2 != key.Data2 || door.Data3 != key.Data3 || door.Data4 != key.Data4) {
        continue;
      }
      // Only the first matching door is freed.
      Free_Room(door);
      return;
    }
  });
}

bool modMonster_Renew_Inn_Room(std::int16_t index, std::int32_t inn) {
  return Guard("modMonster_Renew_Inn_Room", false, [&] {
    const PlayerRecord& p = PlayerAt(index);
    // When no innkeeper rents at this inn this is 0; the stay then grows by 0 and the adding text
    // is still sent.
    const std::int32_t days = Days_Of_Inn(inn);
    for (int i = 1; i <= Items.Upper(); ++i) {
      ItemRecord& door = Items.at(i);
      if (!Is_Door(door) || door.Data8 != inn || door.Data5 != p.UUID) continue;
      // For example 350 + 10 = 360 is still added, while 355 + 10 = 365 is capped at 360 with the
      // other text.
      if (door.Data6 + days <= kMostDays) {
        door.Data6 = CInt16(door.Data6 + days);
        Send_V_Text(p.ConnectionIndex,
                    "You add another " + std::to_string(days) + " v-days to your stay for " +
                        std::to_string(door.Data6) + " V-days total",
                    kColour, 0);
      } else {
        door.Data6 = kMostDays;
        Send_V_Text(p.ConnectionIndex, "You may only have up to 360 V-days at any time", kColour, 0);
      }
      Send_V_Text(p.ConnectionIndex, "Please note that 1 v-day is about 1.5 real hours.", kColour, 0);
      // Only the first door of this inn rented to his UUID is renewed.
      return true;
    }
    Send_V_Text(p.ConnectionIndex, "You do not have a room at this inn.", kColour, 0);
    return false;
  });
}

InnRoomSearch Inn_Find_Room(std::int32_t inn, std::int32_t uuid) {
  InnRoomSearch found;
  // Doors are met in pool order, and the search stops at the first door that is either free or
  // his. A free door coming first reports that door, not alreadyRenting.
  for (int i = 1; i <= Items.Upper(); ++i) {
    const ItemRecord& door = Items.at(i);
    if (!Is_Door(door) || door.Data8 != inn) continue;
    if (door.Data5 == 0) {
      found.door = i;
      return found;
    }
    if (door.Data5 == uuid) {
      found.alreadyRenting = true;
      return found;
    }
  }
  return found;
}

// doorIndex must be a valid pool index, such as the door found by Inn_Find_Room. The door's Locked
// flag is not touched here.
void Inn_Rent_Room(std::int32_t doorIndex, ItemRecord& key, std::int32_t inn, std::int32_t uuid, std::int32_t days) {
  ItemRecord& door = Items.at(doorIndex);
  // Each part is drawn once and given to both records, so the key opens exactly this door.
  key.Data1 = door.Data1 = Draw(kKeyCodeRange);
  key.Data2 = door.Data2 = Draw(kKeyCodeRange);
  key.Data3 = door.Data3 = Draw(kKeyCodeRange);
  key.Data4 = door.Data4 = Draw(kKeyCodeRange);
  key.Data8 = inn;
  door.Data5 = uuid;
  door.Data6 = CInt16(days);
}
