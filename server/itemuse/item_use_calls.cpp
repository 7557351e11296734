/*
 * Carries out a character's use of a pack tool on three kinds of target: an item lying on the map,
 * a bare map square, and another item in the same pack. Each public entry wraps an
 * anonymous-namespace worker in Guard, so an index that a table's at() rejects ends the use with
 * an error line and a fallback result. Each worker picks the use rule and runs the shared
 * ItemUse_Check_* tests and its own tests in a fixed order. A refusal is either told or silent
 * with kUseRefused; otherwise the worker hands the use to modItemUse_Roll and sends the player's
 * stats. A separate entry repeats the land test when a writing text comes back.
 */
#include "itemuse/item_use_calls.h"

#include <string>

#include "base/error_guard.h"
#include "core/settings/settings.h"
#include "guilds/land_rights.h"
#include "items/defs/item_defs.h"
#include "items/defs/item_rules.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "itemuse/item_use_checks.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/messages/item_messages.h"
#include "world/surfaces.h"
#include "world/terrain/terrain_generator.h"
#include "world/world_maps.h"

namespace {

// A first success item of this value marks a fishing rule, and Tool_On_Square hands such a use to
// modItemUse_Fish instead of the roll.
constexpr std::int16_t kFishProduct = -5;  // <FISH>

// True when the pool slot still holds an item and the map cell at that item's position points back
// to this same pool index. An item picked up or replaced since the request was sent fails here,
// and the caller then refuses without a word.
bool Lies_On_Map(const ItemRecord& item, std::int32_t index) {
  return item.ItemID != 0 && MapItems.at(item.Xpos, item.Ypos, item.Zpos) == index;
}

// True when all four key fields are zero, which the lock tests read as a key or lock that has not
// been set.
bool No_Key_Data(const ItemRecord& item) {
  return item.Data1 == 0 && item.Data2 == 0 && item.Data3 == 0 && item.Data4 == 0;
}

// The lock tests of a rule that locks or unlocks a map item. A lock-pick rule
// hands the use over to the rule for this pick on this lock's level.
bool Map_Lock_Passes(std::int16_t index, std::int16_t& useID, std::int32_t toolSlot, std::int32_t mapItem) {
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  const ItemRecord& lock = Items.at(mapItem);
  const ItemRecord& key = Player.at(index).Inventory.at(toolSlot);
  // Lockability is tested first, so a pick rule and a key rule both refuse a non-lockable focus
  // with the same text.
  if (ItemDefs.at(lock.ItemID).Lockable == 0) {
    ItemUse_Refuse(index, "Failed. Focus is not lockable.");
    return false;
  }
  if (rule.PickLock != 0) {
    // useID is a reference: the pick rule is swapped for the one that fits this pick on this lock.
    // The caller re-reads the rule afterwards, so the later checks and the roll run the swapped
    // rule.
    useID = modItemUse_PickLock_UseID(index, toolSlot, mapItem);
    if (useID == 0) {
      ItemUse_Refuse(index, "Failed. Lockpick not defined.");
      return false;
    }
    // A pick needs a lock with some key data, and the Data5 test below keeps quest doors for their
    // own key.
    if (No_Key_Data(lock)) {
      ItemUse_Refuse(index, "Failed. The lock is not set.");
      return false;
    }
    if (lock.Data5 != 0) {
      ItemUse_Refuse(index, "Failed. This lock is a quest door and can only be opened with the quest key.");
      return false;
    }
    return true;
  }
  // A plain lock rule needs a keyable tool whose data fit the lock. Fit is tested before the unset
  // test, so an unset key on an unset lock gets past the fit and is refused as unset.
  if (ItemDefs.at(key.ItemID).Keyable == 0) {
    ItemUse_Refuse(index, "Failed. Tool is not a key.");
    return false;
  }
  if (!ItemUse_Key_Fits(key, lock)) {
    ItemUse_Refuse(index, "Failed. The key does not fit the lock");
    return false;
  }
  if (No_Key_Data(key)) {
    ItemUse_Refuse(index, "Failed. The key is not set");
    return false;
  }
  return true;
}

// Returns the roll's result, 1 for a hand-over to the vendor or key-code display, or kUseRefused.
// The first two refusals below say nothing; the later ones tell the player why, through
// ItemUse_Refuse or the check called.
std::int32_t Tool_On_Map_Item(std::int16_t index, std::int32_t toolSlot, std::int32_t mapItem, std::int16_t useID,
                              const clsPktuseItem& request) {
  ItemRecord& focus = Items.at(mapItem);
  if (!Lies_On_Map(focus, mapItem)) return kUseRefused;
  PlayerRecord& p = Player.at(index);
  const ItemRecord& tool = p.Inventory.at(toolSlot);
  if (tool.ItemID == 0) return kUseRefused;
  const ItemDef& focusDef = ItemDefs.at(focus.ItemID);
  // A vendor machine is served before the tribunal test and before any rule is chosen, so it needs
  // no rule and the request's UseID is never read.
  if (focusDef.Class == ItemClassVendor) {
    modItemUse_Vendor(index, toolSlot, mapItem);
    return 1;
  }
  if (!ItemUse_Check_Tribunal(index, focus)) return kUseRefused;
  // A request naming its rule keys the lookup with 0, one naming none with its Xpos.
  const std::int16_t key = useID != 0 ? std::int16_t{0} : static_cast<std::int16_t>(request.Xpos());
  // Worked case from the tests: with a keyed rule at ID 1 and an exact one at ID 2, UseID 400 and
  // Xpos 3 give key 0, so the lookup passes over the keyed rule and settles on the exact one.
  useID = ItemUse_Choose_Rule(useID, tool.ItemID, focus.ItemID, key);
  if (useID == 0) {
    ItemUse_Refuse(index, "Use item failed. Use not defined.");
    return kUseRefused;
  }
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  // The order of these tests decides which refusal is heard when several fail. Of the three uses
  // in this file, only this one tests the tool's quantity.
  if (!ItemUse_Check_Perks(index, rule) || !ItemUse_Check_Tool_Quantity(index, rule, tool) ||
      !ItemUse_Check_Focus_Quantity(index, rule, focus) || !ItemUse_Check_Guild(index, rule) ||
      !ItemUse_Check_Named_Players(index, rule))
    return kUseRefused;
  // The flat test reads the focus's own level, not the player's, and applies only to items lying
  // at the surface.
  if (focus.Zpos == 0 && rule.NeedFlatSurface != 0 && Is_Flat(focus.Xpos, focus.Ypos) == 0) {
    ItemUse_Refuse(index, "Use item failed. Surface must be flat.");
    return kUseRefused;
  }
  // The range test is given true here and false for squares; the tests show an admin out of range
  // passing only here.
  if (!ItemUse_Check_Own_Land(index, rule, focus) || !ItemUse_Check_Range(index, rule, focus.Xpos, focus.Ypos, true))
    return kUseRefused;
  // A key-display rule ends the use before any lock test or roll, still returning 1, and passes
  // the use type 10 along.
  if (rule.DispKeyFocus != 0) {
    modItemUse_Disp_Keycode(index, 10, request);
    return 1;
  }
  // A locked focus refuses any tool whose key does not fit, unless the rule picks locks.
  if (focus.Locked != 0 && rule.PickLock == 0 && !ItemUse_Key_Fits(tool, focus)) {
    ItemUse_Refuse(index, "Failed. Item is locked or key does not fit");
    return kUseRefused;
  }
  // useID may come back changed from the pick-lock lookup.
  if (rule.LockFocus != 0 && !Map_Lock_Passes(index, useID, toolSlot, mapItem)) return kUseRefused;
  // Re-read here because rule still refers to the rule first chosen; the remaining tests and the
  // roll all go by this one.
  const ItemUseDef& used = ItemUseDefs.at(useID);
  if (!ItemUse_Check_Repair_Need(index, used, tool) || !ItemUse_Check_Skill_Bonus_Target(index, used, focus) ||
      !ItemUse_Check_Proximity(index, useID, focus.Xpos, focus.Ypos, focus.Zpos) ||
      !ItemUse_Check_Faction_Rank(index, used))
    return kUseRefused;
  // The roll is handed named variables. Use type 10 is a tool on a map item, as 20 is a square and
  // 30 a pack item below.
  std::int16_t player = index;
  std::int16_t useType = 10;
  std::int32_t toolItem = toolSlot;
  std::int32_t focusItem = mapItem;
  const std::int32_t result = modItemUse_Roll(player, useID, useType, toolItem, focusItem, focus.Xpos, focus.Ypos,
                                              request.Data1(), request.Data2(), request.Data3(), request.Data4());
  // Stats go out after every roll, whatever its result, but not after a refusal or a hand-over
  // above.
  modPlayer_Send_Stats(index);
  return result;
}

// A square use that finds no rule of its own may be meant for an invisible
// item lying there: 0 when there is none, or no rule for the tool on it.
std::int32_t Invisible_Item_At(const PlayerRecord& p, std::int16_t x, std::int16_t y) {
  const std::int32_t item = MapItems.at(x, y, p.Zpos);
  // A cell value of zero or less means nothing lies there. Only the player's level is looked at,
  // and the caller, not this function, looks up a rule for the tool on the item.
  if (item <= 0) return 0;
  return ItemDefs.at(Items.at(item).ItemID).Invisible != 0 ? item : 0;
}

// Tells the refusal and returns true, so a failing test can refuse in a single return statement.
bool Square_Refused(std::int16_t index, const std::string& text) {
  ItemUse_Refuse(index, text);
  return true;
}

// The tests of a rule on a square, in their order; true when one refused.
bool Square_Checks_Refuse(std::int16_t index, std::int16_t useID, std::int16_t x, std::int16_t y) {
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  const PlayerRecord& p = Player.at(index);
  if (!ItemUse_Check_Perks(index, rule)) return true;
  // The water, flat and un-level tests are skipped whenever the player stands below the surface.
  // The level tested is the player's, not one of the square's.
  if (p.Zpos == 0) {
    if (SurfaceWater.at(x, y) < rule.SurfaceWater) return Square_Refused(index, "Use item failed. Water not deep enough.");
    if (rule.NeedFlatSurface != 0 && Is_Flat(x, y) == 0)
      return Square_Refused(index, "Use item failed. Surface must be flat.");
    if (rule.NeedUnlevelSurface != 0 && Is_Flat(x, y) != 0)
      return Square_Refused(index, "Use item failed. Surface must be un-level.");
  }
  if (!ItemUse_Check_Guild(index, rule) || !ItemUse_Check_Named_Players(index, rule)) return true;
  if (rule.SurfaceOnly != 0 && p.Zpos != 0) return Square_Refused(index, "Use item failed. Must be on surface.");
  if (rule.UndergroundOnly != 0 && p.Zpos == 0) return Square_Refused(index, "Use item failed. Must be underground.");
  if (rule.DigUnderground != 0 && Grass_Map.at(x, y, p.Zpos) != 0)
    return Square_Refused(index, "Use item failed. Must use on a wall.");
  // The land test is made for every rule, but a failure refuses only rules without PUBLICUSE.
  if (!modMisc_ItemUse_On_Land(index, x, y, 0, false, false) && rule.PublicUse == 0)
    return Square_Refused(index, "Use item failed. Not your land.");
  if (rule.LowerLand != 0 && modWorld_Lower_OK(x, y, p.Zpos) == 0)
    return Square_Refused(
        index, "Cannot LOWER this land. Area around it must be equal or less in elevation and no items near.");
  if (rule.RaiseLand != 0 && modWorld_Raise_OK(x, y, p.Zpos) == 0)
    return Square_Refused(
        index, "Cannot RAISE this land. Area around it must be equal or greater in elevation and no items near.");
  // Any item at the square on the player's level refuses the use, and this is tested only after
  // the raise and lower tests.
  if (MapItems.at(x, y, p.Zpos) != 0) return Square_Refused(index, "Use item failed. Map must be empty.");
  // Range is given false here; the tests show an admin out of range still refused on a square.
  return !ItemUse_Check_Range(index, rule, x, y, false) || !ItemUse_Check_Proximity(index, useID, x, y, p.Zpos) ||
         !ItemUse_Check_Faction_Rank(index, rule);
}

std::int32_t Tool_On_Square(std::int16_t index, std::int32_t toolSlot, std::int16_t x, std::int16_t y,
                            std::int16_t useID) {
  const PlayerRecord& p = Player.at(index);
  const ItemRecord& tool = p.Inventory.at(toolSlot);
  // Coordinates run from 1 to MAPSIZE. Outside them, or with an empty tool slot, the use ends with
  // nothing told.
  if (tool.ItemID == 0 || x < 1 || y < 1 || x > Settings.MAPSIZE || y > Settings.MAPSIZE) return kUseRefused;
  if (useID != 0) {
    const ItemUseDef& named = ItemUseDefs.at(useID);
    // A named rule that is inactive or made for another tool is dropped, and no lookup replaces
    // it, so the use is then refused as not defined.
    if (named.Active == 0 || named.ItemTool != tool.ItemID) useID = 0;
  } else {
    // With no rule named, the lookup is for the tool alone, with focus and key 0.
    useID = modItemDef_ItemUse_Find(tool.ItemID, 0, 0);
    if (useID == 0) {
      // An invisible item at the square is tried only when the tool has no square rule of its own.
      // The use then runs through the guarded map-item entry with an empty request, and that
      // entry's result is returned as it stands.
      if (const std::int32_t hidden = Invisible_Item_At(p, x, y); hidden != 0) {
        const std::int16_t onItem = modItemDef_ItemUse_Find(tool.ItemID, Items.at(hidden).ItemID, 0);
        if (onItem != 0) return modItemUse_Player_Item_On_Map_Item(index, toolSlot, hidden, onItem, clsPktuseItem{});
      }
    }
  }
  if (useID == 0) {
    ItemUse_Refuse(index, "Use item failed. Use not defined.");
    return kUseRefused;
  }
  if (Square_Checks_Refuse(index, useID, x, y)) return kUseRefused;
  // A fishing rule returns the fishing routine's result at once, so no stats are sent from here.
  if (ItemUseDefs.at(useID).SuccessItem[0] == kFishProduct) return modItemUse_Fish(index, toolSlot, x, y, useID);
  std::int16_t player = index;
  // Use type 20 marks a use on a square. The focus is 0, and the request's data are not passed.
  std::int16_t useType = 20;
  std::int32_t toolItem = toolSlot;
  std::int32_t focusItem = 0;
  const std::int32_t result = modItemUse_Roll(player, useID, useType, toolItem, focusItem, x, y, 0, 0, 0, 0);
  modPlayer_Send_Stats(index);
  return result;
}

bool Pack_Refused(std::int16_t index, const std::string& text) {
  ItemUse_Refuse(index, text);
  return true;
}

// The lock, writing and pack tests of a rule on a pack item; true when one refused.
bool Pack_Lock_Refuses(std::int16_t index, const ItemUseDef& rule, const ItemRecord& tool, const ItemRecord& focus) {
  // As on the map, a locked focus needs a fitting key unless the rule picks locks.
  if (focus.Locked != 0 && rule.PickLock == 0 && !ItemUse_Key_Fits(tool, focus))
    return Pack_Refused(index, "Failed. Item is locked or key does not fit");
  // Unlike the map, a lock rule here swaps in no pick rule and has no test for an unset key or a
  // quest lock. The fit is tested even when the rule picks locks.
  if (rule.LockFocus != 0) {
    if (ItemDefs.at(focus.ItemID).Lockable == 0) return Pack_Refused(index, "Failed. Item is not lockable.");
    if (rule.PickLock == 0 && ItemDefs.at(tool.ItemID).Keyable == 0)
      return Pack_Refused(index, "Failed. Tool is not a key.");
    if (!ItemUse_Key_Fits(tool, focus)) return Pack_Refused(index, "Failed. The key does not fit the lock");
  }
  // Writing is refused on a stack of more than one item.
  if (rule.SetWriting != 0 && focus.Quantity > 1) return Pack_Refused(index, "Failed. Focus quantity must be 1.");
  // A NOTONPLAYER rule is refused every time it gets this far, after the lock and writing tests.
  if (rule.NotOnPlayer != 0) return Pack_Refused(index, "This is not allowed in the players inventory.");
  return false;
}

std::int32_t Tool_On_Pack_Item(std::int16_t index, std::int32_t toolSlot, std::int32_t focusSlot, std::int16_t useID,
                               const clsPktuseItem& request) {
  PlayerRecord& p = Player.at(index);
  const ItemRecord& tool = p.Inventory.at(toolSlot);
  ItemRecord& focus = p.Inventory.at(focusSlot);
  // Naming the same slot as both tool and focus is refused without a word.
  if (tool.ItemID == 0 || focus.ItemID == 0 || toolSlot == focusSlot) return kUseRefused;
  if (useID != 0) (void)ItemUseDefs.at(useID);  // a number the table does not hold is an error here
  // Unlike the map-item use, the request's Xpos keys the lookup even when a UseID is named.
  useID = ItemUse_Choose_Rule(useID, tool.ItemID, focus.ItemID, request.Xpos());
  if (useID == 0) {
    ItemUse_Refuse(index, "Use item failed. Use not defined.");
    return kUseRefused;
  }
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  // No tool-quantity, tribunal, land, range or faction-rank test is made in the pack.
  if (!ItemUse_Check_Perks(index, rule) || !ItemUse_Check_Focus_Quantity(index, rule, focus) ||
      !ItemUse_Check_Guild(index, rule) || !ItemUse_Check_Named_Players(index, rule))
    return kUseRefused;
  if (rule.DispKeyFocus != 0) {
    modItemUse_Disp_Keycode(index, 30, request);
    return 1;
  }
  if (Pack_Lock_Refuses(index, rule, tool, focus) || !ItemUse_Check_Repair_Need(index, rule, tool) ||
      !ItemUse_Check_Skill_Bonus_Target(index, rule, focus) ||
      !ItemUse_Check_Proximity(index, useID, p.Xpos, p.Ypos, p.Zpos))
    return kUseRefused;
  std::int16_t player = index;
  std::int16_t useType = 30;
  std::int32_t toolItem = toolSlot;
  std::int32_t focusItem = focusSlot;
  // Use type 30 marks a pack use, and the map position passed is 0, 0.
  const std::int32_t result = modItemUse_Roll(player, useID, useType, toolItem, focusItem, 0, 0, request.Data1(),
                                              request.Data2(), request.Data3(), request.Data4());
  modPlayer_Send_Stats(index);
  return result;
}

}  // namespace

std::int32_t modItemUse_Player_Item_On_Map_Item(std::int16_t Index, std::int32_t Slot, std::int32_t MapItem,
                                                std::int16_t UseID, const clsPktuseItem& Packet) {
  std::int32_t result = kUseRefused;
  // result starts as kUseRefused, so a use the guard cuts short returns that value (2 in the
  // tests) after the error line is logged.
  Guard("modItemUse_Player_Item_On_Map_Item", [&] { result = Tool_On_Map_Item(Index, Slot, MapItem, UseID, Packet); });
  return result;
}

std::int32_t modItemUse_Player_Item_On_Map(std::int16_t Index, std::int32_t Slot, std::int16_t X, std::int16_t Y,
                                           std::int16_t UseID) {
  std::int32_t result = kUseRefused;
  Guard("modItemUse_Player_Item_On_Map", [&] { result = Tool_On_Square(Index, Slot, X, Y, UseID); });
  return result;
}

std::int32_t modItemUse_Player_Item_On_Player_Item(std::int16_t Index, std::int32_t Slot, std::int32_t Slot2,
                                                   std::int16_t UseID, const clsPktuseItem& Packet) {
  // Here the guard's fallback is 0, not kUseRefused, so an error in a pack use returns 0.
  return Guard<std::int32_t>("modItemUse_Player_Item_On_Player_Item", 0,
                             [&] { return Tool_On_Pack_Item(Index, Slot, Slot2, UseID, Packet); });
}

bool modItemUse_Map_Writing_Allowed(std::int16_t Index, std::int16_t UseID, std::int32_t MapItem) {
  return Guard<bool>("modItemUse_Map_Writing_Allowed", false, [&] {
    // A UseID outside the table is refused with no told line and no error line. A MapItem past the
    // pool is left to the guard, which returns false.
    if (UseID < 1 || UseID > ItemUseDefs.Upper()) return false;
    // The rule's own-land test is made again on the item as it is now, so a text that comes back
    // after the land changed hands is refused.
    return ItemUse_Check_Own_Land(Index, ItemUseDefs.at(UseID), Items.at(MapItem));
  });
}
