// Stand-ins until skill rolls land: a being that has trained the skill always
// makes it (no stamina, roll or experience yet), one that has not never does.
#include "players/climb_swim.h"

#include "base/error_guard.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "players/player_record.h"
#include "players/skills/skill_defs.h"

namespace {

bool Trained(const PlayerRecord& p, std::int16_t skill) { return skill > 0 && p.Skill.at(skill).Trained != 0; }

}  // namespace

std::int16_t modPlayer_Climb(std::int16_t slot, std::int16_t, std::int16_t, std::int16_t) {
  return Guard<std::int16_t>("modPlayer_Climb", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    if (!Trained(p, SkillClimb)) {
      Send_V_Text(p.ConnectionIndex, "Terrain is impassible.", 7, 0);
      return 0;
    }
    return -1;
  });
}

std::int16_t modPlayer_In_Water(std::int16_t slot, std::int16_t depth) {
  return Guard<std::int16_t>("modPlayer_In_Water", 0, [&]() -> std::int16_t {
    const PlayerRecord& p = PlayerAt(slot);
    if (p.ConnectionIndex == NoConnection) {
      const MonsterDef& def = MonsterDefs.at(p.MonsterNo);
      if (def.WaterMove != 0 || def.AirMove != 0) return -1;
    }
    if (depth < 5) return -1;
    const std::int32_t under = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
    if (under != 0 && ItemDefs.at(Items.at(under).ItemID).Class == ItemClassBridge) return -1;
    return Trained(p, SkillSwim) ? -1 : 0;
  });
}
