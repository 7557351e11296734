// A tool from the pack used on a character or a monster (bandages and the
// like): the checks of the user and the target, then the staged use.
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "items/defs/item_rules.h"
#include "itemuse/item_use_calls.h"
#include "itemuse/item_use_checks.h"
#include "itemuse/item_use_roll.h"
#include "itemuse/itemuse_defs.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "players/player_record.h"
#include "players/player_status.h"

namespace {

constexpr std::int16_t kOnPlayerFocus = -100;  // <PLAYER>

// The rule the request names, when it is active and made for this tool; or
// the tool's rule on a player. 0 for none. A number outside the table raises.
std::int16_t Rule_For(std::int16_t useID, std::int16_t tool) {
  if (useID == 0) return modItemDef_ItemUse_Find(tool, kOnPlayerFocus, 0);
  const ItemUseDef& named = ItemUseDefs.at(useID);
  return named.Active != 0 && named.ItemTool == tool ? useID : 0;
}

// The target must be a monster of the rule's kind. A character has no
// monster record to be one: that raises, as any look-up outside its table.
bool Monster_Kind_Fits(std::int16_t index, const ItemUseDef& rule, const PlayerRecord& target) {
  if (rule.MonsterId <= 0) return true;
  if (target.MonsterNo == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
  if (Monsters.at(target.MonsterIndex).MonsterNo == rule.MonsterId) return true;
  ItemUse_Refuse(index, "You may only perform this action on a " + MonsterDefs.at(rule.MonsterId).Name.Trimmed());
  return false;
}

std::int32_t Item_On_Player(std::int16_t index, std::int32_t slot, std::int16_t targetSlot, std::int16_t& useID) {
  const PlayerRecord& user = Player.at(index);
  const ItemRecord& tool = user.Inventory.at(slot);
  const PlayerRecord& target = Player.at(targetSlot);
  if (tool.ItemID == 0 || target.InUse == 0) return kUseRefused;
  const std::int16_t found = Rule_For(useID, tool.ItemID);
  if (found == 0) {
    ItemUse_Refuse(index, "Use item failed. Use not defined.");
    return kUseRefused;
  }
  useID = found;
  const ItemUseDef& rule = ItemUseDefs.at(useID);
  if (!ItemUse_Check_Perks(index, rule) || !ItemUse_Check_Guild(index, rule) ||
      !ItemUse_Check_Named_Players(index, rule))
    return kUseRefused;
  if (!ItemUse_Check_Range(index, rule, target.Xpos, target.Ypos, false)) return kUseRefused;
  if (target.Zpos != user.Zpos) {
    ItemUse_Refuse(index, "Use item failed. Get closer.");
    return kUseRefused;
  }
  if (!Monster_Kind_Fits(index, rule, target)) return kUseRefused;
  if (target.UsageTimeout > 0) {
    ItemUse_Refuse(index, target.Name.Trimmed() + " is not ready to have this done yet.");
    return kUseRefused;
  }
  if (!ItemUse_Check_Proximity(index, useID, user.Xpos, user.Ypos, user.Zpos)) return kUseRefused;
  if (target.Life <= 0) return kUseRefused;
  std::int16_t player = index, type = kUseItemOnPlayer;
  std::int32_t toolSlot = slot, focus = targetSlot;
  const std::int16_t result = modItemUse_Roll(player, useID, type, toolSlot, focus, 0, 0, 0, 0, 0, 0);
  modPlayer_Send_Stats(index);
  return result;
}

}  // namespace

std::int32_t modItemUse_Player_Item_On_Player(std::int16_t Index, std::int32_t Slot, std::int16_t Target,
                                              std::int16_t UseID) {
  std::int32_t result = kUseRefused;
  Guard("modItemUse_Player_Item_On_Player", [&] { result = Item_On_Player(Index, Slot, Target, UseID); });
  return result;
}
