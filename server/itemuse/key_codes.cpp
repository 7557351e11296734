// Locks and keys carry their code in four data fields. A locksmith may read
// the code of a lock or key, the harder the more of the code is set, and a
// lock pick finds the rule that picks a lock of its level.
#include <string>

#include "base/error_guard.h"
#include "base/errors.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "itemuse/itemuse_defs.h"
#include "itemuse/itemuse_services.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "protocol/messages/item_messages.h"
#include "protocol/text_colors.h"

namespace {

void Tell(std::int16_t index, const std::string& text) {
  Send_V_Text(PlayerAt(index).ConnectionIndex, text, kTextOrange, 0);
}

// The item the reading is aimed at, as the request names it: a map item for
// the kinds aimed at the map, a pack slot otherwise.
ItemRecord Target(std::int16_t index, std::int16_t useType, std::int32_t named) {
  if (useType == 10 || useType == 20 || useType == 40) {
    if (named < 1 || named > Items.Upper() || Items.at(named).ItemID == 0)
      RaiseError(ErrorKind::Other, "item " + std::to_string(named) + " is not in use");
    return Items.at(named);
  }
  if (named < 1 || named > 50) RaiseError(ErrorKind::Other, "inventory slot " + std::to_string(named) + " outside 1..50");
  const ItemRecord& held = PlayerAt(index).Inventory.at(named);
  if (held.ItemID == 0) RaiseError(ErrorKind::Other, "inventory slot " + std::to_string(named) + " is empty");
  return held;
}

// The last part of the code that is set decides how hard it is to read.
std::int16_t Difficulty(const ItemRecord& lock) {
  std::int16_t difficulty = 50;
  if (lock.Data2 != 0) difficulty = 100;
  if (lock.Data3 != 0) difficulty = 150;
  if (lock.Data4 != 0) difficulty = 200;
  return difficulty;
}

void Read_Code(std::int16_t index, std::int16_t useType, const clsPktuseItem& request) {
  const ItemRecord lock = Target(index, useType, request.iIndex2());
  if (lock.Data5 != 0) return Tell(index, "Failed. This lock is a quest lock and can not be viewed.");
  const std::int16_t difficulty = Difficulty(lock);
  const bool trained = PlayerAt(index).Skill.at(SkillLocksmith).Trained != 0;
  if (modPlayer_Skill_Roll(index, SkillLocksmith) >= difficulty) {
    Tell(index, "The item " + ItemDefOrBlank(lock.ItemID).Name.Trimmed() + " is keyed to (" +
                    std::to_string(lock.Data1) + ", " + std::to_string(lock.Data2) + ", " +
                    std::to_string(lock.Data3) + ", " + std::to_string(lock.Data4) + ")");
    if (trained) {
      modPlayer_Raise_Exp(index, difficulty / 5);
      modPlayer_Raise_Skill_Exp(index, SkillLocksmith, static_cast<std::int16_t>(difficulty / 2), 0);
    }
    return;
  }
  Tell(index, "You fail to determine the keycode");
  if (trained) modPlayer_Raise_Skill_Exp(index, SkillLocksmith, 10, 0);
}

std::int16_t Lock_Level(const ItemRecord& lock) {
  if (lock.Data4 != 0) return 4;
  if (lock.Data3 != 0) return 3;
  if (lock.Data2 != 0) return 2;
  return 1;
}

std::int16_t Pick_Rule(std::int16_t index, std::int32_t toolSlot, std::int32_t mapItem) {
  const ItemRecord& lock = Items.at(mapItem);
  const std::int16_t level = Lock_Level(lock);
  const std::int16_t tool = PlayerAt(index).Inventory.at(toolSlot).ItemID;
  for (int n = 0; n <= ItemUseDefs.Upper(); ++n) {
    const ItemUseDef& rule = ItemUseDefs.at(n);
    if (rule.Active != 0 && rule.PickLock == level && rule.ItemFocus == lock.ItemID && rule.ItemTool == tool)
      return static_cast<std::int16_t>(n);
  }
  return 0;
}

}  // namespace

void modItemUse_Disp_Keycode(std::int16_t Index, std::int16_t UseType, const clsPktuseItem& Request) {
  Guard("modItemUse_Disp_Keycode", [&] { Read_Code(Index, UseType, Request); });
}

std::int16_t modItemUse_PickLock_UseID(std::int16_t Index, std::int32_t ToolSlot, std::int32_t MapItem) {
  return Guard<std::int16_t>("modItemUse_PickLock_UseID", 0, [&] { return Pick_Rule(Index, ToolSlot, MapItem); });
}
