/*
 * Decides whether a being climbs onto a tile or stays afloat in deep water. Both checks spend
 * stamina, compare a skill roll with a threshold, pay skill experience either way and then refresh
 * the stats. modPlayer_In_Water advances a stage number as it goes, so a caught error logs where
 * it stopped.
 */
#include "players/climb_swim.h"

#include <cmath>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "items/map/map_items.h"
#include "monsters/monster_defs.h"
#include "platform/random.h"
#include "players/experience.h"
#include "players/life.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "players/skills/skill_defs.h"
#include "players/skills/skill_values.h"
#include "players/skills/skill_training.h"
#include "world/world_maps.h"

namespace {

constexpr std::int16_t kClimbStamina = 5;
constexpr std::int16_t kSwimDepth = 5;
constexpr std::int32_t kDefaultMaxBurden = 1000;

// A skill number of 0 or below counts as untrained and is never looked up.
bool Trained(const PlayerRecord& p, std::int16_t skill) { return skill > 0 && p.Skill.at(skill).Trained != 0; }

// Rounds half to even: 25 gives 12 and 35 gives 18.
std::int16_t Half(std::int16_t d) { return CInt16(RoundHalfEven(d / 2.0)); }

}  // namespace

std::int16_t modPlayer_Climb(std::int16_t slot, std::int16_t low, std::int16_t x, std::int16_t y) {
  return Guard<std::int16_t>("modPlayer_Climb", 0, [&]() -> std::int16_t {
    PlayerRecord& p = PlayerAt(slot);
    if (!Trained(p, SkillClimb)) {
      Send_V_Text(p.ConnectionIndex, "Terrain is impassible.", 7, 0);
      return 0;
    }
    p.StaminaRegen = 0;
    // StaminaRegen is already cleared here, even for this refusal. Exactly 5 stamina is refused,
    // because the check needs some left over.
    if (p.Stamina - kClimbStamina <= 0) {
      Send_V_Text(p.ConnectionIndex, "You need 5 STAMINA to climb.", 7, 0);
      return 0;
    }
    p.Stamina = Sub16(p.Stamina, kClimbStamina);
    const std::int16_t roll = modPlayer_Skill_Roll(slot, SkillClimb);
    // The lowest climbable step costs 10, every step of height above it 10 more.
    const std::int16_t d = Mul16(Add16(Elevation_Map.at(x, y) - low, 1), 10);
    // Elevation 7 with low 5 gives d = 30. A roll under 30 fails with 15 skill experience;
    // otherwise the being gets 15 general and 30 skill experience. The stamina is spent either
    // way.
    if (roll < d) {
      modPlayer_Raise_Skill_Exp(slot, SkillClimb, Half(d), 0);
      Send_V_Text(p.ConnectionIndex, "You fail to climb!", 7, 0);
      return 0;
    }
    modPlayer_Raise_Exp(slot, Half(d));
    modPlayer_Raise_Skill_Exp(slot, SkillClimb, d, 0);
    Send_V_Text(p.ConnectionIndex, "You climb!", 8, 0);
    modPlayer_Send_Stats(slot);
    return -1;
  });
}

std::int16_t modPlayer_In_Water(std::int16_t slot, std::int16_t depth) {
  std::int16_t result = -1;
  int stage = 0;
  try {
    PlayerRecord& p = PlayerAt(slot);
    // Administrators, beings not in the world and monsters that move by water or air take no test.
    if (p.Admin != 0 || p.InWorld == 0) return result;
    if (p.ConnectionIndex == NoConnection) {
      const MonsterDef& def = MonsterDefs.at(p.MonsterNo);
      if (def.WaterMove != 0 || def.AirMove != 0) return result;
    }
    stage = 1;
    if (depth < kSwimDepth) return result;
    stage = 2;
    const std::int32_t under = MapItems.at(p.Xpos, p.Ypos, p.Zpos);
    if (under != 0) {
      stage = 3;
      const std::int16_t itemClass = ItemDefs.at(Items.at(under).ItemID).Class;
      stage = 31;
      if (itemClass == ItemClassRaft || itemClass == ItemClassBridge) return result;
    }
    stage = 4;
    if (p.MaxBurden < 1) p.MaxBurden = kDefaultMaxBurden;
    // Load steps by 40% of the limit: burden 0 gives 1, 400 of 1000 gives 2 and 800 gives 3.
    const std::int16_t load = CInt16(std::floor(p.Burden / (p.MaxBurden * 0.4)) + 1);
    stage = 5;
    const std::int16_t s = modPlayer_Skill_Roll(slot, SkillSwim);
    const double t = RoundHalfEven(platform::Rnd() * 100);
    // A stroke costs 2 x load only while stamina is positive. A failed roll costs 4 x load more,
    // and going below 0 clamps to 0 and takes a LIFE.
    if (p.Stamina > 0) p.Stamina = Sub16(p.Stamina, Mul16(2, load));
    if (s < t) {
      stage = 6;
      p.Stamina = Sub16(p.Stamina, Mul16(4, load));
      if (p.Stamina < 0) {
        stage = 61;
        p.Stamina = 0;
        Send_Text(p.ConnectionIndex, "You are drowning. You lose 1 life.", 3);
        stage = 62;
        if (modPlayer_Reduce_Life(slot, 1, -1, 0) != 0) result = 0;
      }
      // A failed stroke earns 100 swim experience and 5 general; a successful one earns 50 swim
      // experience only.
      stage = 63;
      modPlayer_Raise_Skill_Exp(slot, SkillSwim, 100, 0);
      modPlayer_Raise_Exp(slot, 5);
    } else {
      stage = 68;
      modPlayer_Raise_Skill_Exp(slot, SkillSwim, 50, 0);
    }
    stage = 7;
    modPlayer_Send_Stats(slot);
    p.StaminaRegen = 0;
    return result;
  } catch (...) {
    // The name is read in its own try so a bad slot still gets its log line. result keeps whatever
    // was set before the error.
    std::string name;
    try {
      name = PlayerAt(slot).Name.Trimmed();
    } catch (...) {
    }
    LogErrorLine("Error: modPlayer_In_Water : stage= " + std::to_string(stage) + " : name= " + name);
    return result;
  }
}
