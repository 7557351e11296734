// The countdowns of the timed effects on a being and their expiry texts. The
// bonuses count only on even passes and not at all in god mode.
#include <string>

#include "core/transport/send.h"
#include "players/player_record.h"
#include "players/skills/skills_send.h"
#include "players/timed_bonuses.h"
#include "players/upkeep/upkeep_steps.h"
#include "world/world_state_send.h"

namespace {

void Expired(const PlayerRecord& p, const char* text) { Send_Text(p.ConnectionIndex, text, 18); }

// One pass off a countdown that ends at 0 or below; true when it ended now.
bool Count_Down(std::int16_t& passes) {
  if (passes <= 0) return false;
  passes = static_cast<std::int16_t>(passes - 1);
  if (passes > 0) return false;
  passes = 0;
  return true;
}

}  // namespace

void Upkeep_Timed_Effects(std::int16_t slot, UpkeepPass& pass) {
  PlayerRecord& p = PlayerAt(slot);
  pass.Stage = 4;
  if (p.SkillPenaltyTime > 0) {
    p.SkillPenaltyTime = static_cast<std::uint8_t>(p.SkillPenaltyTime - 1);
    if (p.SkillPenaltyTime == 0) {
      p.SkillPenalty = 0;
      Expired(p, "SKILL PENALTY has expired.");
      modPlayer_Send_Skills(slot);
    }
  }
  if (pass.EvenPass && p.GodMode == 0) {
    pass.Stage = 5;
    if (p.SkillBonusTime > 0) {
      p.SkillBonusTime = static_cast<std::uint8_t>(p.SkillBonusTime - 1);
      if (p.SkillBonusTime == 0) {
        p.SkillBonus = 0;
        Expired(p, "SKILL BONUS has expired.");
        modPlayer_Send_Skills(slot);
      }
    }
    pass.Stage = 6;
    // Driven by the amount: an armour with no time left ends on the next even pass.
    if (p.MagicArmor > 0) {
      p.MagicArmorTime = Less16(p.MagicArmorTime, 1);
      if (p.MagicArmorTime <= 0) {
        p.MagicArmor = 0;
        Expired(p, "MAGIC ARMOR spell has expired.");
      }
    }
    modPLayer_Process_Attribute_Bonus(slot);
    modPlayer_Process_Skill_Bonus(slot);
  }
  pass.Stage = 7;
  if (p.ArmorPenaltyTime > 0) {
    p.ArmorPenaltyTime = static_cast<std::uint8_t>(p.ArmorPenaltyTime - 1);
    if (p.ArmorPenaltyTime == 0) {
      p.ArmorPenalty = 0;
      Expired(p, "ARMOR PENALTY spell has expired.");
    }
  }
  pass.Stage = 8;
  if (Count_Down(p.StealthVision)) Expired(p, "Stealth Vision has expired.");
  pass.Stage = 81;
  if (Count_Down(p.Ice)) Expired(p, "ICE spell has expired.");
  pass.Stage = 9;
  if (Count_Down(p.Blind)) {
    modWorld_Send_World_State(slot);
    Expired(p, "Your blindness has expired");
  }
}
