/*
 * Keeps the table of tame owners and the services every tame path uses on it. A tame is tied to
 * its owner by the record index in PlayerRecord.TameOwnerIndex, and a record is tied to a
 * character by OwnerUUID. All lookups are linear scans from index 1. modTame_Add gets its record
 * from Owner_Record_For, which reuses the character's record, then a free one, then grows the
 * table. Counting, cleaning and messaging scan monster slots from 100 and go from each slot's
 * index back to the record's UUID.
 */
#include "npcs/tames.h"

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "modes/factions.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "players/player_record.h"

// Index 0 is never handed out as an owner: every scan starts at 1, and an index of 0 marks a wild
// monster.
CheckedTable<TameOwner> TameOwners(1);

namespace {

constexpr std::int32_t kResultColour = 14;
constexpr int kFirstMonsterSlot = 100;

// The record of owner slot O's UUID, active or not; else the first free
// record; else a new block of 50, of which the 25th from its end is taken
// and the rest stays free for later owners.
std::int32_t Owner_Record_For(std::int32_t uuid) {
  // A UUID match wins even over an inactive record, so a freed record that kept its UUID goes back
  // to the same character. modTame_Delete zeroes the UUID, so records it frees are not matched
  // here.
  for (int i = 1; i <= TameOwners.Upper(); ++i) {
    if (TameOwners.at(i).OwnerUUID == uuid) return i;
  }
  for (int i = 1; i <= TameOwners.Upper(); ++i) {
    if (TameOwners.at(i).Active == 0) return i;
  }
  // Example: with 100 records all active, Grow makes Upper 150 and 125 is returned. Records 101 to
  // 124 and 126 to 150 stay free, and the second loop hands out 101 next.
  TameOwners.Grow(kTameOwnersGrowth);
  return TameOwners.Upper() - 25;
}

}  // namespace

std::int32_t modTame_Get_UUID(std::int32_t UUID) {
  return Guard<std::int32_t>("modTame_Get_UUID", 0, [&]() -> std::int32_t {
    for (int i = 1; i <= TameOwners.Upper(); ++i) {
      const TameOwner& t = TameOwners.at(i);
      // Unlike Owner_Record_For, a free record never matches here, even if its UUID is the same.
      if (t.Active != 0 && t.OwnerUUID == UUID) return i;
    }
    return 0;
  });
}

void modTame_Delete(std::int32_t UUID) {
  Guard("modTame_Delete", [&] {
    const std::int32_t g = modTame_Get_UUID(UUID);
    // Assigning a default record frees it and zeroes its UUID, flags and lists. Tames still naming
    // g keep that index.
    if (g > 0) TameOwners.at(g) = TameOwner{};
  });
}

void modTame_Clean_All(std::int32_t tameGroup) {
  Guard("modTame_Clean_All", [&] {
    for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      // Matches on TameOwnerIndex, not on the TameGroup field.
      if (p.InUse == 0 || p.TameOwnerIndex != tameGroup) continue;
      modMonster_Remove(p.MonsterIndex, 0, -1);
    }
  });
}

std::int16_t Tame_Online_Owner_Slot(std::int32_t UUID) {
  // Characters are found by their connection, wherever their slot lies.
  for (int s = Player.Lower(); s <= Player.Upper(); ++s) {
    const PlayerRecord& p = Player.at(s);
    // A slot without a connection is skipped, so an owner is found only while connected.
    if (p.InUse != 0 && p.ConnectionIndex != NoConnection && p.UUID == UUID) return static_cast<std::int16_t>(s);
  }
  return 0;
}

void modTame_Send_Msg(std::int16_t slot, const std::string& text) {
  Guard("modTame_Send_Msg", [&] {
    const std::int32_t g = Player.at(slot).TameOwnerIndex;
    // An index beyond the table names no owner to tell.
    if (g < 1 || g > TameOwners.Upper()) return;
    const std::int16_t owner = Tame_Online_Owner_Slot(TameOwners.at(g).OwnerUUID);
    // Nothing is sent when no connected character has the owner's UUID.
    if (owner > 0) Send_V_Text(Player.at(owner).ConnectionIndex, text, kResultColour, 0);
  });
}

void modTame_Add(std::int16_t ownerSlot, std::int16_t monsterSlot) {
  Guard("modTame_Add", [&] {
    PlayerRecord& o = Player.at(ownerSlot);
    PlayerRecord& t = Player.at(monsterSlot);
    const std::int32_t g = Owner_Record_For(o.UUID);
    TameOwner& r = TameOwners.at(g);
    // A free record, whether found by UUID or not, is reset whole so an earlier owner's lists do
    // not carry over. An active record keeps its flags and lists for the new tame.
    if (r.Active == 0) {
      r = TameOwner{};
      r.Active = -1;
      r.FriendAll = -1;
      r.OwnerUUID = o.UUID;
    }
    t.TameOwnerIndex = g;
    t.TameGroup = g;
    // A level above zero is kept, so a level-4 monster stays at 4 when tamed.
    if (t.TameLevel <= 0) t.TameLevel = 1;
    MonsterRecord& m = Monsters.at(t.MonsterIndex);
    m.Mode = MonsterModeFollow;
    m.Leader = ownerSlot;
    m.OwnerUUID = o.UUID;
    // Clearing the target and chase stops a monster that was chasing its tamer.
    t.Target = 0;
    t.ChaseCounter = 0;
    o.TameGroup = g;
    if (Settings.FACTIONRULES != 0) {
      t.FactionID = o.FactionID;
      if (modFaction_Is_Troop(t.MonsterNo)) t.Image = Factions.at(o.FactionID).Image;
    }
  });
}

std::int32_t modTame_Count(std::int32_t UUID) {
  return Guard<std::int32_t>("modTame_Count", 0, [&]() -> std::int32_t {
    std::int32_t count = 0;
    for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
      PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.TameOwnerIndex <= 0) continue;
      // The cleared index persists, so later readers also see the slot as wild.
      if (p.TameOwnerIndex > TameOwners.Upper()) {
        p.TameOwnerIndex = 0;
        continue;
      }
      // Only the UUID is compared; the record's Active flag is not checked.
      if (TameOwners.at(p.TameOwnerIndex).OwnerUUID == UUID) ++count;
    }
    return count;
  });
}
