/*
 * Searches every cell within three steps of a character for traps with one TRAP skill roll, or
 * with a fixed roll above every difficulty when the character is an administrator. A trap is found
 * when the roll beats its ring's difficulty. Found traps flash on the searcher's connection and
 * train the skill more than misses do. The count is told at the end, even when it is zero.
 */
#include "commands/trap_scan.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_training.h"
#include "players/skills/skill_values.h"
#include "protocol/text_colors.h"
#include "world/view/effect_broadcasts.h"
#include "world/world_maps.h"

namespace {

constexpr int kReach = 3;
// The staff sees through every trap.
constexpr int kAdminRoll = 10000;
constexpr std::int16_t kFoundAnimation = 18;
constexpr std::int16_t kFoundExp = 10;
constexpr std::int16_t kMissedExp = 2;

// Traps further out are harder to notice.
int Difficulty(int dx, int dy) {
  const int ring = std::max(std::abs(dx), std::abs(dy));
  // The ring is the larger of the two distances, so (dx 2, dy -1) is ring 2. Rings 0 and 1 need
  // more than 50, ring 2 more than 100 and ring 3 more than 150.
  return ring == 3 ? 150 : ring == 2 ? 100 : 50;
}

// Item index 0 stands for a cell with nothing on it.
bool Is_Trap(std::int32_t item) { return item > 0 && ItemDefs.at(Items.at(item).ItemID).Class == ItemClassTrap; }

}  // namespace

void modMisc_Trap_Scan(std::int16_t slot) {
  Guard("modMisc_Trap_Scan", [&] {
    const PlayerRecord& p = PlayerAt(slot);
    const int roll = p.Admin != 0 ? kAdminRoll : modPlayer_Skill_Roll(slot, SkillTrap);
    int found = 0;
    for (int dx = -kReach; dx <= kReach; ++dx) {
      for (int dy = -kReach; dy <= kReach; ++dy) {
        const auto x = static_cast<std::int16_t>(p.Xpos + dx);
        const auto y = static_cast<std::int16_t>(p.Ypos + dy);
        if (Map_Check(x, y, p.Zpos) == 0) continue;
        if (!Is_Trap(MapItems.at(x, y, p.Zpos))) continue;
        // A roll equal to the difficulty misses: a roll of 100 finds ring 1 but not ring 2.
        if (Difficulty(dx, dy) < roll) {
          ++found;
          modMisc_Send_Animation(kFoundAnimation, x, y, p.Zpos, p.ConnectionIndex);
          modPlayer_Raise_Skill_Exp(slot, SkillTrap, kFoundExp, 0);
        } else {
          modPlayer_Raise_Skill_Exp(slot, SkillTrap, kMissedExp, 0);
        }
      }
    }
    Send_V_Text(p.ConnectionIndex, "You find " + std::to_string(found) + " trap(s).", kTextYellow, 0);
  });
}
