/*
 * Removes a live monster from the world in three guarded steps. The first checks that its Player
 * slot still holds it, then plays the death sound and tells its tamer or leader. On a death it
 * drops the corpse, treasure and spawn item, and it may drop carried items and save a trader. The
 * second frees the slot and announces the removal. The last clears the record whatever the guarded
 * steps met. The stage counter names the failing step in the error line. Drop_Treasure rolls each
 * of a definition's ten treasure lines on its own.
 */
#include "monsters/monster_remove.h"

#include <string>

#include "accounts/leave_world.h"
#include "base/error_guard.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/item_requests.h"
#include "items/item_texts.h"
#include "items/map/item_messages.h"
#include "items/map/item_placement.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/treasure.h"
#include "npcs/races.h"
#include "npcs/tames.h"
#include "npcs/traders.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/view/effect_broadcasts.h"
#include "world/view/player_location_updates.h"

namespace {

// Flag values passed to modItem_Place_Item and modItem_Announce_Item.
constexpr std::int16_t kNotForced = 0;
constexpr std::int16_t kStack = -1;
constexpr std::int16_t kNoStack = 0;
constexpr std::int16_t kNoMover = -1;

void Own_Loot(ItemRecord& item, std::int32_t owner) {
  item.OwnerUUID = owner;
  // Ownership wears off in half the loot lifetime, so LOOTTIMETOLIVE 25 gives R(12.5) = 12.
  item.OwnerDegradeCount = CInt16(RoundHalfEven(Settings.LOOTTIMETOLIVE / 2.0));
}

struct Place {
  std::int16_t x, y, z;
};

// The attacker who did the most damage; on equal damage the one logged first.
std::int32_t Top_Attacker(const MonsterRecord& r) {
  std::int32_t top = 0;
  std::int16_t best = 0;
  for (int i = 1; i <= 4; ++i) {
    // The strict > keeps the earlier entry on a tie, so damages 5, 9, 9 pick the second. Entries
    // with no damage or no positive UUID never count, so no attacker gives 0.
    if (r.AttackerDamage[i] > best && r.AttackerUUID[i] > 0) {
      top = r.AttackerUUID[i];
      best = r.AttackerDamage[i];
    }
  }
  return top;
}

void Tell_Owner_Or_Leader(const MonsterRecord& r, std::int16_t slot, Place at) {
  const PlayerRecord& p = PlayerAt(slot);
  // A tame's owner is told, and its leader then is not. A follower that is stalking tells nobody.
  if (p.TameOwnerIndex > 0) {
    modTame_Send_Msg(slot, std::string("One of your tamed monsters, ")
                               .append(p.Name.Trimmed())
                               .append(", has died at (")
                               .append(std::to_string(at.x))
                               .append(", ")
                               .append(std::to_string(at.y))
                               .append(")"));
    return;
  }
  if (r.Mode != MonsterModeFollow || r.Stalking != 0) return;
  // A leader who has left since is not told, and his freed slot names nobody.
  if (r.Leader < 1 || r.Leader > Player.Upper() || Player.at(r.Leader).InUse == 0) return;
  Send_V_Text(Player.at(r.Leader).ConnectionIndex, "One of your followers has died", 14, 0);
}

void Drop_Corpse(const MonsterDef& d, Place at) {
  // The definition's dead item wins over the server default; when both are 0, nothing drops.
  const std::int16_t corpse = d.DeadItem != 0 ? d.DeadItem : DefaultDeadItem;
  if (corpse == 0) return;
  const std::int32_t k = modItem_Place_Item(corpse, at.x, at.y, at.z, 1, kNotForced, 1, kStack);
  if (k > 0) Items.at(k).Lifetime = Settings.LOOTTIMETOLIVE;
}

void Drop_Spawn_Item(const MonsterRecord& r, std::int32_t top, Place at) {
  if (r.DropItem <= 0) return;
  const double roll = RoundHalfEven(static_cast<float>(platform::Rnd()) * 100.0f);
  // The roll is rounded first, so with chance 30 a roll of 30 drops and 31 does not; a roll of 0
  // passes even at chance 0.
  if (!(roll <= r.DropChance || r.DropChance >= 100)) return;
  const std::int32_t k = modItem_Place_Item(r.DropItem, at.x, at.y, at.z, 1, kNotForced, 5, kStack);
  if (k <= 0) return;
  ItemRecord& item = Items.at(k);
  item.Data1 = r.DropData1;
  item.Data2 = r.DropData2;
  item.Data3 = r.DropData3;
  item.Data4 = r.DropData4;
  item.UsesLeft = r.DropTotalUses;
  item.Lifetime = Settings.LOOTTIMETOLIVE;
  if (top > 0) Own_Loot(item, top);
}

bool Keeps_Carried_Items(const MonsterRecord& r, const PlayerRecord& p, const MonsterDef& d) {
  // Only the first inventory slot is checked for an ordinary monster. Event monsters, and traders
  // outside a tame group, always keep their items.
  if (r.RaceMonster == 0 && p.Inventory[1].ItemID == 0) return true;
  if (r.EventId != 0) return true;
  return d.Type == MonsterTypeTrader && p.TameGroup <= 0;
}

// Each carried item lands as an item of its own (no stacking), so a stack
// already lying near keeps its quantity and the item keeps its own.
void Drop_Carried_Items(std::int16_t slot, std::int32_t top, Place at) {
  for (int i = 1; i <= 50; ++i) {
    // A copy is taken because the placed record is overwritten from it below.
    const ItemRecord carried = PlayerAt(slot).Inventory[i];
    if (carried.ItemID == 0) continue;
    const std::int32_t k = modItem_Place_Item(carried.ItemID, at.x, at.y, at.z, 1, kNotForced, 6, kNoStack);
    if (k <= 0) continue;
    ItemRecord& item = Items.at(k);
    const Place landed{item.Xpos, item.Ypos, item.Zpos};
    // The whole carried record replaces the placed one, then the position placement chose is put
    // back. An owner the item already had is kept.
    item = carried;
    item.Xpos = landed.x;
    item.Ypos = landed.y;
    item.Zpos = landed.z;
    item.Lifetime = Settings.LOOTTIMETOLIVE;
    if (item.OwnerUUID == 0 && top > 0) Own_Loot(item, top);
    modItem_Announce_Item(k, landed.x, landed.y, landed.z, kNoMover, 0);
  }
}

// The slot is freed only while it still holds this monster: a record left
// pointing at a slot that changed hands must not take a character with it.
bool Slot_Holds(std::int16_t slot, std::int16_t index) {
  if (slot < 1 || slot > Player.Upper()) return false;
  const PlayerRecord& p = Player.at(slot);
  // A slot with a connection is a player's own character and is never taken for a monster.
  return p.InUse != 0 && p.ConnectionIndex == NoConnection && p.MonsterIndex == index;
}

}  // namespace

void modMonster_Remove(std::int16_t index, std::int16_t death, std::int16_t announce) {
  int stage = 1;
  const auto line = [&stage](const std::string& d) {
    return std::string("Error_modMonster_Remove : ").append(d).append(" : stage=").append(std::to_string(stage));
  };
  bool live = false;
  // A free record returns at once, so removing a monster twice does nothing.
  GuardWith(line, [&] { live = Monsters.at(index).Active != 0; });
  if (!live) return;

  GuardWith(line, [&] {
    const MonsterRecord& r = Monsters.at(index);
    const std::int16_t slot = r.PlayerIndex;
    // The death and the loot are the monster's own: a slot that now holds
    // someone else is neither searched nor freed.
    if (!Slot_Holds(slot, index)) RaiseError(ErrorKind::Other, "the slot does not hold the monster");
    const MonsterDef& d = MonsterDefOrBlank(r.MonsterNo);
    modRace_Remove_Monster_Event(index);
    const PlayerRecord& p = PlayerAt(slot);
    const Place at{p.Xpos, p.Ypos, p.Zpos};
    if (p.Life < 1 && d.DeathSound > 0) modMisc_Send_Animation(d.DeathSound, at.x, at.y, at.z, 0);
    Tell_Owner_Or_Leader(r, slot, at);

    stage = 2;
    std::int32_t top = 0;
    // Under tribunal rules an unapproved slot dies without loot, and top then stays 0.
    if (death != 0 && !(Settings.TRIBUNALRULES != 0 && p.Approved == 0)) {
      stage = 3;
      top = Top_Attacker(r);
      stage = 4;
      Drop_Corpse(d, at);
      stage = 5;
      modMonster_Drop_Treasure(index, top);
      stage = 6;
      Drop_Spawn_Item(Monsters.at(index), top, at);
    }
    stage = 8;
    // Carried items can drop without a death too; with no top attacker they then get no owner.
    if (!Keeps_Carried_Items(Monsters.at(index), PlayerAt(slot), d)) {
      stage = 9;
      Drop_Carried_Items(slot, top, at);
    }
    stage = 12;
    if (d.Type == MonsterTypeTrader) modMonster_Save_Trader(index);
  });

  // Whatever went wrong above, the monster leaves: its slot is freed and its
  // record cleared, so no half-removed monster stays in the world.
  GuardWith(line, [&] {
    stage = 13;
    const std::int16_t slot = Monsters.at(index).PlayerIndex;
    // Checked again because the first step may have failed before or after its own check.
    if (!Slot_Holds(slot, index)) return;
    const PlayerRecord& p = PlayerAt(slot);
    const Place at{p.Xpos, p.Ypos, p.Zpos};
    // The position is read before the slot is removed, so the announcement names where the monster
    // stood.
    modPlayer_Remove_Player(slot);
    stage = 14;
    if (announce != 0) modWorld_Send_Player_Remove(slot, at.x, at.y, at.z);
  });
  stage = 16;
  MonsterRecord& r = Monsters.at(index);
  // Record cleared; PlayerIndex −1 marks a record freed by removal.
  r = MonsterRecord{};
  r.Active = 0;
  r.PlayerIndex = -1;
}

void modMonster_Drop_Treasure(std::int16_t index, std::int32_t owner) {
  Guard("modMonster_Drop_Treasure", [&] {
    const MonsterRecord& r = Monsters.at(index);
    // Siege monsters drop no treasure at all.
    if (r.WarMonster != 0) return;
    const MonsterDef& d = MonsterDefOrBlank(r.MonsterNo);
    const PlayerRecord& p = PlayerAt(r.PlayerIndex);
    const Place at{p.Xpos, p.Ypos, p.Zpos};
    for (int line = 0; line <= 9; ++line) {
      const std::int16_t what = d.TreasureItem[line];
      if (what == 0) continue;
      const float v = static_cast<float>(platform::Rnd()) * 100.0f;
      // Each line rolls on its own, so one monster can drop several lines; a chance of 100 passes
      // any roll up to 100.
      if (!(d.TreasureChance[line] >= v)) continue;
      const std::int32_t qty = d.TreasureQty[line];
      std::int32_t q = qty;
      // Gold drops between half and all of its quantity: qty 100 gives 50 plus a random share of
      // 50.
      if (what == GoldItemID) q = CInt32(RoundHalfEven(platform::Rnd() * (qty / 2.0) + qty / 2.0));
      std::int32_t k = 0;
      if (d.TreasureIsGroup[line] == 1) {
        // A group line goes to modTreasure_Drop and takes none of the line's quantity, data or
        // text.
        k = modTreasure_Drop(what, at.x, at.y, at.z, true);
      } else {
        k = modItem_Place_Item(what, at.x, at.y, at.z, q, kNotForced, 1, kNoStack);
        if (k > 0) {
          ItemRecord& item = Items.at(k);
          item.Data1 = d.TreasureData1[line];
          item.Data2 = d.TreasureData2[line];
          item.Data3 = d.TreasureData3[line];
          item.Data4 = d.TreasureData4[line];
          if (!d.TreasureText[line].empty() && ItemDefs.at(what).Readable != 0) {
            modItem_Set_Writing(k, d.TreasureText[line], -1);
          }
          modItem_Announce_Item(k, Items.at(k).Xpos, Items.at(k).Ypos, Items.at(k).Zpos, kNoMover, 0);
        }
      }
      if (k <= 0) continue;
      ItemRecord& item = Items.at(k);
      // Uses are set only when the line gives a positive count; otherwise the item keeps what
      // placement gave it.
      if (d.TreasureTotalUses[line] > 0) item.UsesLeft = d.TreasureTotalUses[line];
      item.Lifetime = Settings.LOOTTIMETOLIVE;
      if (owner > 0) Own_Loot(item, owner);
    }
  });
}
