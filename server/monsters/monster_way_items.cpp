/*
 * Decides, for a monster about to step onto a neighbouring cell, whether the map item there should
 * keep it off, and acts on that item on the way. modMonster_Damaging_Item finds the cell with
 * Step_Offset and weighs harm first. It then asks modMonster_Can_Break_Items whether Hit_Item may
 * wear the item down. Only after any break does it judge the item now lying there, for pushing
 * aside or use by hand. Both functions answer -1 for yes and 0 for no.
 */
#include "monsters/monster_way_items.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "guilds/land_plots.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "items/map/map_items.h"
#include "itemuse/hand_use.h"
#include "modes/factions.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_item_actions.h"
#include "monsters/monster_record.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kBreakStamina = 5;
constexpr double kBreakChance = 0.1;
constexpr double kHarmHeeded = 0.95;

// Keypad directions: 8 lowers y, 2 raises it, and 4 and 6 move x. The value 5, 0 or any other
// value leaves the cell unchanged, so the caller then looks at the monster's own cell.
void Step_Offset(std::uint8_t d, int& x, int& y) {
  switch (d) {
    case 1: --x; ++y; break;
    case 2: ++y; break;
    case 3: ++x; ++y; break;
    case 4: --x; break;
    case 6: ++x; break;
    case 7: --x; --y; break;
    case 8: --y; break;
    case 9: ++x; --y; break;
    default: break;
  }
}

// A hit of the monster; once the item is worn through each hit breaks it one time in ten.
void Hit_Item(std::int32_t i, PlayerRecord& p) {
  if (Settings.FACTIONRULES != 0) p.Stamina = Sub16(p.Stamina, kBreakStamina);
  ItemRecord& item = Items.at(i);
  const ItemDef& def = ItemDefs.at(item.ItemID);
  item.ExplodeDamage = Add16(item.ExplodeDamage, 1);
  // Below the durability a hit only wears the item. With BreakDurability 3, the first two hits
  // leave ExplodeDamage at 1 and 2 and draw no random number.
  if (item.ExplodeDamage < def.BreakDurability) return;
  // Later hits keep the wear capped. A fourth hit on a durability-3 item goes back to 3 and draws
  // again.
  item.ExplodeDamage = def.BreakDurability;
  // The item breaks only when the draw is below 0.1, so a draw of exactly 0.1 leaves it whole.
  if (platform::Rnd() >= kBreakChance) return;
  item.ItemID = def.BreakID;
  item.DegradeCount = 0;
  item.ExplodeDamage = 0;
  item.NoDegrade = 0;
  modItem_Announce_Item(i, item.Xpos, item.Ypos, item.Zpos, -1, 0);
}

}  // namespace

std::int16_t modMonster_Damaging_Item(std::int16_t monster, std::uint8_t d) {
  std::int16_t result = 0;
  try {
    const MonsterDef& def = modMonster_Def(monster);
    // A flying monster passes over items: nothing is hit, moved or drawn.
    if (def.AirMove != 0) return 0;
    const std::int16_t s = Monsters.at(monster).PlayerIndex;
    const PlayerRecord& p = PlayerAt(s);
    int x = p.Xpos, y = p.Ypos;
    Step_Offset(d, x, y);
    const std::int16_t level = p.Zpos;
    if (Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), level) == 0) return 0;
    const std::int32_t i = MapItems.at(x, y, level);
    if (i == 0) return 0;

    // The draw is made only for items with StandDamage, so a harmless item uses no random number.
    // Harm is heeded when the draw is under 0.95.
    if (ItemDefs.at(Items.at(i).ItemID).StandDamage > 0 && platform::Rnd() < kHarmHeeded) result = -1;
    // When d is no step, the monster's own cell is judged only for harm.
    if (x == p.Xpos && y == p.Ypos) return result;

    const auto cx = static_cast<std::int16_t>(x), cy = static_cast<std::int16_t>(y);
    // A hit also needs a broken kind to turn into and more than 5 stamina, so a monster at exactly
    // 5 does not hit.
    if (modMonster_Can_Break_Items(monster, cx, cy, level) != 0 && ItemDefs.at(Items.at(i).ItemID).BreakID != 0 &&
        PlayerAt(s).Stamina > kBreakStamina) {
      Hit_Item(i, PlayerAt(s));
    }

    // A break changes the item: the rest looks at what lies there now.
    if (def.NoHands == 0 && ItemDefs.at(Items.at(i).ItemID).BlockMovement != 0) {
      const ItemDef& now = ItemDefs.at(Items.at(i).ItemID);
      const bool publicLand = modMisc_Is_Land_Plot(cx, cy, 0) != 0 || modMisc_Is_Land_Unclaimed(cx, cy) != 0;
      // An item that neither its kind nor its own flag marks as not movable is pushed aside. A
      // successful move keeps the harm result, and a failed one stops the monster.
      if (publicLand && now.NotMovable == 0 && Items.at(i).NotMovable == 0) {
        return modMonster_Move_Item(monster, i) ? result : std::int16_t{-1};
      }
      // The name is trimmed and upper-cased before the compare, so " warp stone " matches.
      const bool wildAtWarpStone = UCaseAscii(now.Name.Trimmed()) == "WARP STONE" && PlayerAt(s).TameOwnerIndex == 0;
      if (!wildAtWarpStone) modItemUse_Hand_On_Map_Item(s, i, 0, 0, 0);
      // Blocking is read again because the hand use may have changed the item. This overwrites any
      // harm result found above.
      result = ItemDefs.at(Items.at(i).ItemID).BlockMovement != 0 ? std::int16_t{-1} : std::int16_t{0};
    }
    return result;
  } catch (...) {
    LogErrorLine("Error_modMonster_Damaging_Item : " + CurrentErrorDescription());
    return result;
  }
}

std::int16_t modMonster_Can_Break_Items(std::int16_t monster, std::int16_t x, std::int16_t y, std::int16_t level) {
  return Guard("modMonster_Can_Break_Items", std::int16_t{0}, [&]() -> std::int16_t {
    const MonsterRecord& m = Monsters.at(monster);
    const MonsterDef& def = modMonster_Def(monster);
    if (m.WarMonster != 0 && def.Type == MonsterTypeMonster) return -1;
    if (m.EventId != 0) return -1;
    if (Settings.FACTIONRULES != 0 && PlayerAt(m.PlayerIndex).FactionID != 0 && modFaction_Is_Troop(m.MonsterNo) &&
        modMisc_Is_My_Land(m.PlayerIndex, x, y, level, 0) == 0) {
      return -1;
    }
    return 0;
  });
}
