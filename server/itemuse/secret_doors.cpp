// Secret doors: a wall that a character trained in traps may search with his
// bare hand; found, it turns into the door its definition names.
#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/item_messages.h"
#include "itemuse/itemuse_services.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "protocol/text_colors.h"

namespace {

void Tell(std::int16_t index, const std::string& text, std::int32_t colour) {
  Send_V_Text(PlayerAt(index).ConnectionIndex, text, colour, 0);
}

void Search(std::int16_t index, std::int32_t mapItem) {
  if (PlayerAt(index).Skill.at(SkillTrap).Trained == 0)
    return Tell(index, "The Trap skill is required to search for secret doors.", kTextOrange);
  const std::int16_t roll = modPlayer_Skill_Roll(index, SkillTrap);
  ItemRecord& wall = Items.at(mapItem);
  // A difficulty of 0 or less marks a wall that hides nothing.
  if (wall.Data1 > 0 && roll >= wall.Data1) {
    wall.ItemID = ItemDefs.at(wall.ItemID).TriggerID;
    wall.DegradeCount = 0;
    const std::int16_t found = wall.Data1;
    modItem_Announce_Item(mapItem, wall.Xpos, wall.Ypos, wall.Zpos, -1, 0);
    modPlayer_Raise_Skill_Exp(index, SkillTrap, found, 0);
    return Tell(index, "You find a secret door!", kTextGreen);
  }
  Tell(index, "You fail to find a secret door.", kTextYellow);
  modPlayer_Raise_Skill_Exp(index, SkillTrap, 10, 0);
}

}  // namespace

void modItemUse_Secret_Door(std::int16_t Index, std::int32_t MapItem) {
  Guard("modItemUse_Secret_Door", [&] { Search(Index, MapItem); });
}
