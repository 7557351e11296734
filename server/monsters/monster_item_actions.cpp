#include "monsters/monster_item_actions.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/misc/misc_geometry.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/map/catch_fire.h"
#include "items/map/item_messages.h"
#include "items/map/map_item_moves.h"
#include "items/map/map_items.h"
#include "itemuse/hand_use.h"
#include "moderation/history.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_moves.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kRobTimer = 5;
constexpr std::int16_t kStolenOwnerCount = 6;
constexpr std::int32_t kHandUseRefused = 2;

double Rnd() { return static_cast<double>(static_cast<float>(platform::Rnd())); }

// Half a level and up to half a level more by the draw, rounded.
double Level_Roll(std::int16_t level) { return RoundHalfEven(level / 2.0 * Rnd() + level / 2.0); }

bool Inventory_Has_Room(const PlayerRecord& p) {
  for (int i = 1; i <= 50; ++i) {
    if (p.Inventory[i].ItemID == 0) return true;
  }
  return false;
}

}  // namespace

void modMonster_Rob_Player(std::int16_t m, std::int16_t target) {
  Guard("modMonster_Rob_Player", [&] {
    const std::int16_t thief = Monsters.at(m).PlayerIndex;
    const PlayerRecord& victim = PlayerAt(target);
    if (victim.ConnectionIndex == NoConnection && MonsterDefOrBlank(victim.MonsterNo).Type == MonsterTypeTrader) return;
    int count = 0;
    for (int i = 1; i <= 50; ++i) count += victim.Inventory[i].ItemID != 0 ? 1 : 0;
    if (count == 0 || !Inventory_Has_Room(PlayerAt(thief))) return;

    const double monsterRoll = Level_Roll(PlayerAt(thief).Level);
    const double victimRoll = Level_Roll(victim.Level);
    const std::string name = PlayerAt(thief).Name.Trimmed();
    if (victimRoll >= monsterRoll) {
      Send_V_Text(victim.ConnectionIndex, name + " tried and failed to pickpocket you!", 7, 0);
      return;
    }
    const int n = static_cast<int>(RoundHalfEven(count * Rnd()));
    if (n == 0) return;
    int slot = 0;
    for (int i = 1, seen = 0; i <= 50; ++i) {
      if (victim.Inventory[i].ItemID != 0 && ++seen == n) {
        slot = i;
        break;
      }
    }
    ItemRecord item = victim.Inventory[slot];
    Send_V_Text(victim.ConnectionIndex,
                name + " pickpocketed you and stole " + ItemDefOrBlank(item.ItemID).Name.Trimmed(), 3, 0);
    // Whoever finds it where the thief drops it must wait before taking it.
    item.OwnerUUID = victim.UUID;
    item.OwnerDegradeCount = kStolenOwnerCount;
    modItem_Add_To_Player(thief, item, -1, 0);
    modItem_Send_Item(target, item, 3, slot);
    modItem_Remove_From_Player(target, slot, -1, -1, 0);
    Monsters.at(m).RobTimer = kRobTimer;
  });
}

void modMonster_Use_Item(std::int16_t m) {
  Guard("modMonster_Use_Item", [&] {
    MonsterRecord& r = Monsters.at(m);
    const std::int32_t i = r.UseTarget;
    // An order that outlived its item (freed, or never a pool entry) is forgotten.
    if (i < 1 || i > Items.Upper() || Items.at(i).ItemID == 0) {
      r.UseTarget = 0;
      return;
    }
    const PlayerRecord& p = PlayerAt(r.PlayerIndex);
    const ItemRecord& item = Items.at(i);
    if (modMisc_Dist(p.Xpos, p.Ypos, item.Xpos, item.Ypos) <= 1 &&
        modItemUse_Hand_On_Map_Item(r.PlayerIndex, i, 0, 0, 0) != kHandUseRefused) {
      Monsters.at(m).UseTarget = 0;
      return;
    }
    const PlayerRecord& q = PlayerAt(Monsters.at(m).PlayerIndex);
    const ItemRecord& there = Items.at(i);
    modMonster_Move_Dir(m, modMonster_Map_Dir(q.Xpos, q.Ypos, there.Xpos, there.Ypos), -1);
  });
}

std::int32_t modMonster_Find_Item(std::int16_t monster) {
  return Guard<std::int32_t>("modMonster_Find_Item", 0, [&]() -> std::int32_t {
    const MonsterDef& d = modMonster_Def(monster);
    const PlayerRecord& p = PlayerAt(Monsters.at(monster).PlayerIndex);
    // Each ring scans its whole square again, inner cells included, so an
    // item under the monster may end the search before one beside it.
    for (int b = 1; b <= d.ChaseRange - 1; ++b) {
      for (int dx = -b; dx <= b; ++dx) {
        for (int dy = -b; dy <= b; ++dy) {
          const auto x = static_cast<std::int16_t>(p.Xpos + dx);
          const auto y = static_cast<std::int16_t>(p.Ypos + dy);
          if (Map_Check(x, y, p.Zpos) == 0) continue;
          const std::int32_t i = MapItems.at(x, y, p.Zpos);
          if (i == 0 || Items.at(i).ItemID != d.ChaseItem) continue;
          return dx == 0 && dy == 0 ? 0 : i;
        }
      }
    }
    return 0;
  });
}

bool modMonster_Move_Item(std::int16_t monster, std::int32_t item) {
  return Guard<bool>("modMonster_Move_Item", true, [&]() -> bool {
    const PlayerRecord& p = PlayerAt(Monsters.at(monster).PlayerIndex);
    const std::int16_t z = p.Zpos;
    std::int16_t x = p.Xpos, y = p.Ypos;
    if (MapItems.at(x, y, z) != 0) {
      bool found = false;
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        for (int dy = -1; dy <= 1 && !found; ++dy) {
          if (MapItems.at(p.Xpos + dx, p.Ypos + dy, z) != 0) continue;
          x = static_cast<std::int16_t>(p.Xpos + dx);
          y = static_cast<std::int16_t>(p.Ypos + dy);
          found = true;
        }
      }
      if (!found) return false;
    }
    modItem_Update_Item(item, x, y, z, 0);
    // A cell on the map's edge refuses the item: then nothing moved and the
    // way stays blocked.
    if (modItem_Move_Item(item, x, y, 0) == 0) return false;
    modItem_Announce_Item(item, x, y, z, -1, 0);
    return true;
  });
}

void modMonster_Check_Wall_Burn(std::int16_t m) {
  Guard("modMonster_Check_Wall_Burn", [&] {
    if (Monsters.at(m).BurnWalls == 0) return;
    if (Rnd() > 0.5) return;
    const int k = static_cast<int>(RoundHalfEven(8 * Rnd()));
    const PlayerRecord& p = PlayerAt(Monsters.at(m).PlayerIndex);
    const std::int16_t x = p.Xpos, y = p.Ypos, z = p.Zpos;
    // The nine cells are numbered 1..9 column by column; the draw picks the
    // first number that may burn, and only the four corners ever do.
    int number = 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        ++number;
        if (number < k || dx == 0 || dy == 0) continue;
        const std::int32_t i = MapItems.at(x + dx, y + dy, z);
        if (i == 0 || !modItem_Set_Fire(i)) continue;
        modHistory_Log(PlayerAt(Monsters.at(m).PlayerIndex).Name.Trimmed() + " set fire ", x, y, z);
        return;
      }
    }
  });
}
